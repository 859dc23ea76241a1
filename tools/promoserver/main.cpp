// The local promotion service: serves a folder of videos and their listing to the game.
//   promoserver --videos DIR [--port N] [--token T] [--listing FILE] [--cert PEM --key PEM]
//               [--listing-fault F] [--video-fault F]
// then: ballsort --promo-url <the address it prints>
#include <csignal>
#include <fstream>
#include <iostream>
#include <sstream>
#include <thread>

#include <CLI/CLI.hpp>

#include "servers/promoserver/PromoServer.h"

namespace {
// Set by the signal handlers and polled by main. A volatile sig_atomic_t is what the language lets
// a handler write, so no lock, stream or server call belongs in there.
volatile std::sig_atomic_t g_stop = 0;
}

// Exit codes: 0 after a stop by signal, 1 when the port cannot be opened, 2 for an unknown fault
// name. Command line errors and --help return from inside CLI11_PARSE with that library's own
// code.
int main(int argc, char** argv) {
    CLI::App cli{"Local promotion service"};
    promoserver::PromoServerOptions options;
    std::string listingFile, listingFault = "none", videoFault = "none";
    cli.add_option("--videos", options.videosFolder, "folder of videos")->required();
    cli.add_option("--port", options.port, "port on 127.0.0.1 (0: a free one)");
    cli.add_option("--token", options.token, "access token the requests must carry (empty: any)");
    cli.add_option("--listing", listingFile, "listing JSON; {base} stands for the server's address");
    cli.add_option("--first", options.firstTimeVideosInCache,
                   "first_time_videos_in_cache of the built listing");
    cli.add_option("--buffer", options.bufferVideos, "buffer_videos of the built listing");
    cli.add_option("--cert", options.certFile, "PEM certificate (HTTPS)");
    cli.add_option("--key", options.keyFile, "PEM private key (HTTPS)");
    cli.add_option("--listing-fault", listingFault,
                   "none, 404, 500, empty, bad, stall, huge, slow, redirect");
    cli.add_option("--video-fault", videoFault, "the same, for the videos");
    CLI11_PARSE(cli, argc, argv);

    if (!listingFile.empty()) {
        std::ifstream in(listingFile);
        std::stringstream text;
        // The whole file is taken as it is; {base} is not replaced here, since with port 0 the
        // address is not known yet.
        text << in.rdbuf();
        options.listing = text.str();
    }
    promoserver::Fault lf, vf;
    // Both names are checked before the server is built, so a typing mistake ends the run without
    // a port being opened.
    if (!promoserver::ParseFault(listingFault, lf) || !promoserver::ParseFault(videoFault, vf)) {
        std::cerr << "unknown fault\n";
        return 2;
    }
    promoserver::PromoServer server(options);
    // Set ahead of Start, so the very first request already meets the chosen fault.
    server.SetListingFault(lf);
    server.SetVideoFault(vf);
    if (!server.Start()) {
        std::cerr << "cannot listen\n";
        return 1;
    }
    std::signal(SIGINT, [](int) { g_stop = 1; });
    std::signal(SIGTERM, [](int) { g_stop = 1; });
    // endl flushes, so a script reading the output through a pipe gets the address at once.
    std::cout << "Promotion service at " << server.ApiUrl() << std::endl;
    while (!g_stop) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    // Reached up to about 100 ms after the signal, on the main thread, where joining threads and
    // taking locks is allowed.
    server.Stop();
    return 0;
}
