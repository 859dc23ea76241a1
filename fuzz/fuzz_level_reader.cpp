// The level file parser, then the board built from whatever it accepted.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "puzzle/Board.h"
#include "puzzle/LevelReader.h"

namespace {
// Boards larger than a screen can show are left to the reader's own limits; building them here would
// only measure the allocator.
constexpr std::size_t MaxBoxesBuilt = 64;
constexpr std::size_t MaxBallsBuilt = 4096;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetEchoToStderr(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(bytes), size);
    Zest::Data data;
    try {
        data = Zest::LevelReader::Read(text);
    } catch (const std::exception&) {
        return 0;  // refused: the level falls back
    }
    if (data.EmptyBoxes < 0 || std::size_t(data.EmptyBoxes) + data.Boxes.size() > MaxBoxesBuilt) return 0;
    std::size_t balls = 0;
    for (const auto& box : data.Boxes) balls += box.size();
    if (balls > MaxBallsBuilt) return 0;
    try {
        Zest::Board board = Zest::Board::FromLevel(data);
        (void)board.IsWon();
        (void)board.ToBallBoard();
    } catch (const std::invalid_argument&) {
        // A record the board cannot take is reported as such, not a crash.
    }
    return 0;
}
