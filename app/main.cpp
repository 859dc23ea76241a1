#include "app/App.h"
#include "app/AppOptions.h"

int main(int argc, char** argv) {
    app::AppOptions options;
    if (auto code = app::ParseOptions(argc, argv, options)) return *code;
    return app::App(options).Run();
}
