#include "puzzle/BallSortSolver.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <numeric>
#include <stdexcept>

namespace Zest {

namespace {

constexpr std::uint32_t kNoParent = 0xFFFFFFFFu;
constexpr std::uint8_t kNoBox = 0xFF;
// With these, 4 * moves + weight4 * bound stays within the 20 bits a heap entry gives it.
constexpr int kMaxMoves = 0xFFFF;
constexpr int kMaxWeight4 = 64;

// Heap entries sort by priority, then by fewer moves still to go (deeper first), then newer.
std::uint64_t Entry(int key, int h, std::uint32_t index) {
    return (static_cast<std::uint64_t>(key) << 44) | (static_cast<std::uint64_t>(h) << 32) |
           (0xFFFFFFFFu - index);
}
int EntryKey(std::uint64_t entry) {
    return static_cast<int>(entry >> 44);
}
std::uint32_t EntryIndex(std::uint64_t entry) {
    return 0xFFFFFFFFu - static_cast<std::uint32_t>(entry);
}

// A four-way min-heap: shallower than a binary one, and its children share a cache line.
// Entries are unique, so it pops them in the one order any heap would.
void HeapPush(std::vector<std::uint64_t>& heap, std::uint64_t entry) {
    std::size_t i = heap.size();
    heap.push_back(entry);
    while (i > 0) {
        const std::size_t parent = (i - 1) / 4;
        if (heap[parent] <= entry) break;
        heap[i] = heap[parent];
        i = parent;
    }
    heap[i] = entry;
}

std::uint64_t HeapPop(std::vector<std::uint64_t>& heap) {
    const std::uint64_t top = heap.front();
    const std::uint64_t last = heap.back();
    heap.pop_back();
    const std::size_t n = heap.size();
    if (n == 0) return top;
    std::size_t i = 0;
    for (;;) {
        const std::size_t first = 4 * i + 1;
        if (first >= n) break;
        std::size_t least = first;
        const std::size_t end = std::min(first + 4, n);
        for (std::size_t c = first + 1; c < end; ++c)
            if (heap[c] < heap[least]) least = c;
        if (last <= heap[least]) break;
        heap[i] = heap[least];
        i = least;
    }
    heap[i] = last;
    return top;
}

bool IsUniform(const std::uint8_t* box, int count) {
    for (int k = 1; k < count; ++k)
        if (box[k] != box[0]) return false;
    return true;
}

}  // namespace

BallSortSolver::Limits BallSortSolver::HintLimits() {
    // Short positions get a shortest answer; long ones a quick bounded one, which is all a
    // hint needs. At weight 4 the bounded search is as good as greedy on the shipped boards
    // (higher weights store the same states), with some 15 % fewer states at the slow end
    // than weight 3 and answers as long. Nearly every position of the largest shipped boards
    // answers within 20'000 states; the budget leaves room for the few that need three times
    // that, which would otherwise get no hint at all.
    Limits limits;
    limits.optimalNodes = 1'000;
    limits.weights = {4.0};
    limits.boundedNodes = 200'000;
    return limits;
}

int BallSortSolver::LowerBound(const BallBoard& board) {
    if (board.IsWon()) return 0;
    BallSortSolver solver;
    solver.Prepare(board);
    solver.EncodeBoard(board);
    bool won = false;
    return solver.Evaluate(solver.work_.data(), solver.work_.data() + solver.slotSpan_, won);
}

void BallSortSolver::Prepare(const BallBoard& board) {
    boxCount_ = board.BoxCount();
    if (boxCount_ > 254) throw std::invalid_argument("more than 254 boxes");

    original_.resize(boxCount_);
    std::iota(original_.begin(), original_.end(), 0);
    std::stable_sort(original_.begin(), original_.end(),
                     [&](int a, int b) { return board.Capacity(a) < board.Capacity(b); });

    capacity_.assign(boxCount_, 0);
    offset_.assign(boxCount_, 0);
    groupStart_.assign(boxCount_, 0);
    groupEnd_.assign(boxCount_, 0);
    totalSlots_ = 0;
    totalBalls_ = 0;
    ids_.clear();
    for (int i = 0; i < boxCount_; ++i) {
        const int box = original_[i];
        if (board.Capacity(box) > 255) throw std::invalid_argument("capacity above 255");
        capacity_[i] = static_cast<std::uint8_t>(board.Capacity(box));
        offset_[i] = totalSlots_;
        totalSlots_ += capacity_[i];
        totalBalls_ += static_cast<int>(board.Box(box).size());
        ids_.insert(ids_.end(), board.Box(box).begin(), board.Box(box).end());
        groupStart_[i] = (i > 0 && capacity_[i] == capacity_[i - 1]) ? groupStart_[i - 1] : i;
    }
    for (int i = boxCount_ - 1; i >= 0; --i)
        groupEnd_[i] = (i + 1 < boxCount_ && capacity_[i] == capacity_[i + 1]) ? groupEnd_[i + 1] : i + 1;
    if (totalBalls_ > 4095) throw std::invalid_argument("more than 4095 balls");

    std::vector<int> all = ids_;
    std::sort(ids_.begin(), ids_.end());
    ids_.erase(std::unique(ids_.begin(), ids_.end()), ids_.end());
    const int colours = static_cast<int>(ids_.size());
    if (colours > 255) throw std::invalid_argument("more than 255 ball ids");

    // Slots hold dense id + 1, 0 for no ball; slots never straddle a byte.
    bits_ = colours < 2 ? 1 : colours < 4 ? 2 : colours < 16 ? 4 : 8;
    // Stored states run on to whole words (the bytes past the last slot stay 0), so the visited set
    // hashes and compares them a word at a time.
    stateBytes_ = ((static_cast<std::size_t>(totalSlots_) * bits_ + 7) / 8 + 7) / 8 * 8;

    colourCount_.assign(colours + 1, 0);
    for (int id : all) ++colourCount_[std::lower_bound(ids_.begin(), ids_.end(), id) - ids_.begin() + 1];
    const int smallest = boxCount_ > 0 ? capacity_[0] : 1;
    keepBoxes_.assign(colours + 1, 0);
    singleKeep_ = true;
    for (int c = 1; c <= colours; ++c) {
        keepBoxes_[c] = colourCount_[c] / smallest;
        singleKeep_ = singleKeep_ && keepBoxes_[c] <= 1;
    }
    best_.assign(colours + 1, 0);
    topSaving_.assign(3 * (colours + 1), 0);
    topBox_.assign(3 * (colours + 1), -1);
    boxSaving_.assign(boxCount_, 0);
    boxWhole_.assign(boxCount_, 0);
    // With one capacity throughout and each id filling one box, a bound of 0 means won, and a
    // child's bound follows from its parent's.
    bool oneCapacity = true;
    for (int i = 1; i < boxCount_; ++i) oneCapacity = oneCapacity && capacity_[i] == capacity_[0];
    quickBound_ = singleKeep_ && oneCapacity;

    // The slots run on to a whole number of words, left empty, so packing need not stop short.
    slotSpan_ = (totalSlots_ + 7) / 8 * 8;
    work_.assign(slotSpan_ + boxCount_, 0);
    child_.assign(slotSpan_ + boxCount_, 0);
    packed_.assign(std::max<std::size_t>(stateBytes_, slotSpan_), 0);
}

bool BallSortSolver::CountsFit() const {
    // A won board fills whole boxes with each id, so each id's count must be a sum of
    // capacities of distinct boxes.
    std::vector<char> reachable(totalSlots_ + 1, 0);
    reachable[0] = 1;
    for (int i = 0; i < boxCount_; ++i)
        for (int sum = totalSlots_; sum >= capacity_[i]; --sum)
            reachable[sum] = reachable[sum] || reachable[sum - capacity_[i]];
    for (std::size_t c = 1; c < colourCount_.size(); ++c)
        if (!reachable[colourCount_[c]]) return false;
    return true;
}

std::vector<std::uint8_t> BallSortSolver::EncodeBoard(const BallBoard& board) {
    std::uint8_t* slots = work_.data();
    std::uint8_t* counts = slots + slotSpan_;
    std::fill(work_.begin(), work_.end(), 0);
    order_ = original_;
    for (int i = 0; i < boxCount_; ++i) {
        const auto& balls = board.Box(original_[i]);
        counts[i] = static_cast<std::uint8_t>(balls.size());
        for (std::size_t k = 0; k < balls.size(); ++k)
            slots[offset_[i] + k] = static_cast<std::uint8_t>(
                std::lower_bound(ids_.begin(), ids_.end(), balls[k]) - ids_.begin() + 1);
    }
    Canonicalise(slots, counts);
    std::vector<std::uint8_t> packed(std::max<std::size_t>(stateBytes_, slotSpan_));
    Pack(slots, packed.data());
    packed.resize(stateBytes_);
    return packed;
}

namespace {

// Lexicographic, bottom first; an empty box sorts before any other.
int CompareBoxes(const std::uint8_t* a, const std::uint8_t* b, int cap) {
    for (int k = 0; k < cap; ++k)
        if (a[k] != b[k]) return a[k] < b[k] ? -1 : 1;
    return 0;
}

}  // namespace

void BallSortSolver::SwapBoxes(std::uint8_t* slots, std::uint8_t* counts, int a, int b) const {
    std::swap_ranges(slots + offset_[a], slots + offset_[a] + capacity_[a], slots + offset_[b]);
    std::swap(counts[a], counts[b]);
}

void BallSortSolver::Canonicalise(std::uint8_t* slots, std::uint8_t* counts) {
    // Also keeps order_ (canonical position -> the caller's box) in step.
    for (int i = 1; i < boxCount_; ++i)
        for (int j = i; j > groupStart_[j]; --j) {
            if (CompareBoxes(slots + offset_[j - 1], slots + offset_[j], capacity_[j]) <= 0) break;
            SwapBoxes(slots, counts, j - 1, j);
            std::swap(order_[j - 1], order_[j]);
        }
}

int BallSortSolver::Resort(std::uint8_t* slots, std::uint8_t* counts, int box, int& other, bool lost) const {
    // Only `box` is out of place; bubble it to its spot, keeping track of `other`. A box that
    // lost its top ball sorts lower than it did, so it can only go left; one that gained a ball
    // only right (the other changed box moved the opposite way, so it never stops this one).
    const int cap = capacity_[box];
    const auto step = [&](int a, int b) {
        SwapBoxes(slots, counts, a, b);
        if (other == a)
            other = b;
        else if (other == b)
            other = a;
    };
    if (lost) {
        while (box > groupStart_[box] &&
               CompareBoxes(slots + offset_[box - 1], slots + offset_[box], cap) > 0) {
            step(box - 1, box);
            --box;
        }
    } else {
        while (box + 1 < groupEnd_[box] &&
               CompareBoxes(slots + offset_[box], slots + offset_[box + 1], cap) > 0) {
            step(box, box + 1);
            ++box;
        }
    }
    return box;
}

int BallSortSolver::Evaluate(const std::uint8_t* slots, const std::uint8_t* counts, bool& won) const {
    // A box may keep its bottom run of one id only if that id ends there; its balls of that id
    // above another id must then go out and come back, a second move each. So the box saves at
    // most run - returning moves, and each id keeps the savings of as many boxes as it can fill.
    won = true;
    if (singleKeep_) std::fill(best_.begin(), best_.end(), 0);
    runs_.clear();
    for (int i = 0; i < boxCount_; ++i) {
        const int n = counts[i];
        if (n == 0) continue;
        const std::uint8_t* box = slots + offset_[i];
        int run = 1;
        while (run < n && box[run] == box[0]) ++run;
        if (run != n || n != capacity_[i]) won = false;
        int returning = 0;
        for (int k = run + 1; k < n; ++k) returning += box[k] == box[0];
        const int saving = run - returning;
        if (saving <= 0) continue;
        if (singleKeep_)
            best_[box[0]] = std::max(best_[box[0]], saving);
        else
            runs_.emplace_back(box[0], saving);
    }
    int saved = 0;
    if (singleKeep_) {
        for (std::size_t c = 1; c < best_.size(); ++c)
            if (keepBoxes_[c] > 0) saved += best_[c];
    } else {
        std::sort(runs_.begin(), runs_.end(), [](const auto& a, const auto& b) {
            return a.first != b.first ? a.first < b.first : a.second > b.second;
        });
        int taken = 0;
        for (std::size_t r = 0; r < runs_.size(); ++r) {
            taken = (r > 0 && runs_[r].first == runs_[r - 1].first) ? taken + 1 : 1;
            if (taken <= keepBoxes_[runs_[r].first]) saved += runs_[r].second;
        }
    }
    return totalBalls_ - saved;
}

void BallSortSolver::ParentSavings(const std::uint8_t* slots, const std::uint8_t* counts) {
    // As Evaluate, box by box, keeping each box's saving and each id's three best boxes: a
    // move changes two boxes, so a child's best box for an id is one of the parent's three,
    // or one of the two it changed.
    std::fill(best_.begin(), best_.end(), 0);
    std::fill(topBox_.begin(), topBox_.end(), -1);
    for (int i = 0; i < boxCount_; ++i) {
        const int n = counts[i];
        if (n == 0) continue;
        const std::uint8_t* box = slots + offset_[i];
        int run = 1;
        while (run < n && box[run] == box[0]) ++run;
        int returning = 0;
        for (int k = run + 1; k < n; ++k) returning += box[k] == box[0];
        const int saving = run - returning;
        boxSaving_[i] = saving;
        boxWhole_[i] = run == n;
        if (saving <= 0) continue;
        const int colour = box[0];
        best_[colour] = std::max(best_[colour], saving);
        int* savings = topSaving_.data() + 3 * colour;
        int* boxes = topBox_.data() + 3 * colour;
        for (int k = 0; k < 3; ++k) {
            if (boxes[k] >= 0 && savings[k] >= saving) continue;
            for (int m = 2; m > k; --m) {
                savings[m] = savings[m - 1];
                boxes[m] = boxes[m - 1];
            }
            savings[k] = saving;
            boxes[k] = i;
            break;
        }
    }
}

int BallSortSolver::ChildSaving(const std::uint8_t* slots, const std::uint8_t* counts, int from, int to,
                                int colour) const {
    // The best of the unchanged boxes, then the two the ball left and joined; `colour` is the
    // moved ball's.
    int best = 0;
    for (int k = 0; k < 3; ++k) {
        const int box = topBox_[3 * colour + k];
        if (box < 0) break;
        if (box != from && box != to) {
            best = topSaving_[3 * colour + k];
            break;
        }
    }
    // The ball left the top: one fewer in a run of its id, or one fewer to bring back.
    if (slots[offset_[from]] == colour)
        best = std::max(best, boxWhole_[from] ? boxSaving_[from] - 1 : boxSaving_[from] + 1);
    // And joined: one more in the run, or one more to bring back.
    if (counts[to] == 0)
        best = std::max(best, 1);
    else if (slots[offset_[to]] == colour)
        best = std::max(best, boxWhole_[to] ? boxSaving_[to] + 1 : boxSaving_[to] - 1);
    return best;
}

void BallSortSolver::Pack(const std::uint8_t* slots, std::uint8_t* packed) const {
    switch (bits_) {
        case 8:
            std::memcpy(packed, slots, totalSlots_);
            return;
        case 4: {
            // Eight slots at a time (the slots past the last box are empty): every pair of bytes
            // folds into one, then the four results close up. This runs for every move tried,
            // so it is worth the bit tricks. Writes up to slotSpan_ / 2 bytes.
            int s = 0;
            if constexpr (std::endian::native == std::endian::little) {
                for (; s < totalSlots_; s += 8) {
                    std::uint64_t word;
                    std::memcpy(&word, slots + s, 8);
                    word = (word | (word >> 4)) & 0x00FF00FF00FF00FFull;
                    word = (word | (word >> 8)) & 0x0000FFFF0000FFFFull;
                    word = (word | (word >> 16)) & 0x00000000FFFFFFFFull;
                    const auto four = static_cast<std::uint32_t>(word);
                    std::memcpy(packed + s / 2, &four, 4);
                }
            }
            for (; s < totalSlots_; s += 2)
                packed[s / 2] =
                    static_cast<std::uint8_t>(slots[s] | (s + 1 < totalSlots_ ? slots[s + 1] << 4 : 0));
            return;
        }
        default: {
            std::memset(packed, 0, stateBytes_);
            const int shift = bits_ == 2 ? 2 : 3;  // log2 of slots per byte
            const int perByte = 1 << shift;
            for (int s = 0; s < totalSlots_; ++s)
                packed[s >> shift] |= static_cast<std::uint8_t>(slots[s] << ((s & (perByte - 1)) * bits_));
        }
    }
}

void BallSortSolver::Unpack(const std::uint8_t* packed, std::uint8_t* slots, std::uint8_t* counts) const {
    switch (bits_) {
        case 8:
            std::memcpy(slots, packed, totalSlots_);
            break;
        case 4: {
            // Packing run backwards, eight slots at a time.
            int s = 0;
            if constexpr (std::endian::native == std::endian::little) {
                for (; s + 8 <= totalSlots_; s += 8) {
                    std::uint32_t four;
                    std::memcpy(&four, packed + s / 2, 4);
                    std::uint64_t word = four;
                    word = (word | (word << 16)) & 0x0000FFFF0000FFFFull;
                    word = (word | (word << 8)) & 0x00FF00FF00FF00FFull;
                    word = (word | (word << 4)) & 0x0F0F0F0F0F0F0F0Full;
                    std::memcpy(slots + s, &word, 8);
                }
            }
            for (; s < totalSlots_; s += 2) {
                slots[s] = packed[s / 2] & 0x0F;
                if (s + 1 < totalSlots_) slots[s + 1] = packed[s / 2] >> 4;
            }
            break;
        }
        default: {
            const int shift = bits_ == 2 ? 2 : 3;
            const int perByte = 1 << shift;
            const int mask = (1 << bits_) - 1;
            for (int s = 0; s < totalSlots_; ++s)
                slots[s] =
                    static_cast<std::uint8_t>((packed[s >> shift] >> ((s & (perByte - 1)) * bits_)) & mask);
        }
    }
    for (int i = 0; i < boxCount_; ++i) {
        int n = 0;
        while (n < capacity_[i] && slots[offset_[i] + n]) ++n;
        counts[i] = static_cast<std::uint8_t>(n);
    }
}

BallSortSolver::Outcome BallSortSolver::Search(int weight4, std::size_t nodeLimit, std::uint32_t& goal,
                                               int& lowestF) {
    weight4_ = weight4;
    table_.Reset(stateBytes_);
    parent_.clear();
    g_.clear();
    h_.clear();
    lastTo_.clear();
    move_.clear();
    closed_.clear();
    heap_.clear();
    const auto key = [&](std::uint32_t n) { return 4 * g_[n] + weight4_ * h_[n]; };
    const auto push = [&](std::uint32_t n) { HeapPush(heap_, Entry(key(n), h_[n], n)); };

    bool won = false;
    Unpack(start_.data(), work_.data(), work_.data() + slotSpan_);
    table_.Insert(start_.data());
    parent_.push_back(kNoParent);
    g_.push_back(0);
    h_.push_back(static_cast<std::uint16_t>(Evaluate(work_.data(), work_.data() + slotSpan_, won)));
    lastTo_.push_back(kNoBox);
    move_.push_back({});
    closed_.push_back(0);
    push(0);

    std::uint8_t* slots = work_.data();
    std::uint8_t* counts = slots + slotSpan_;
    std::uint8_t* childSlots = child_.data();
    std::uint8_t* childCounts = childSlots + slotSpan_;
    bool truncated = false;
    while (!heap_.empty()) {
        const std::uint64_t entry = HeapPop(heap_);
        const std::uint32_t node = EntryIndex(entry);
        if (closed_[node] || EntryKey(entry) != key(node)) continue;  // stale entry
        closed_[node] = 1;
        if (weight4_ == 4) lowestF = std::max(lowestF, g_[node] + h_[node]);

        Unpack(table_.State(node), slots, counts);
        const int childG = g_[node] + 1;
        if (childG > kMaxMoves) {
            truncated = true;
            continue;
        }
        // The parent's savings per id and box, which the children's bounds start from.
        if (quickBound_) ParentSavings(slots, counts);
        for (int from = 0; from < boxCount_; ++from) {
            const int fromCount = counts[from];
            // Moving the ball that was just moved is never needed: one move would have done.
            if (fromCount == 0 || from == lastTo_[node]) continue;
            // Bounded searches leave solved boxes alone: fewer moves to try, and the bound is
            // checked on the answer anyway.
            if (weight4_ > 4 && fromCount == capacity_[from] && IsUniform(slots + offset_[from], fromCount))
                continue;
            for (int to = 0; to < boxCount_; ++to) {
                const int toCount = counts[to];
                if (to == from || toCount == capacity_[to]) continue;
                if (toCount == 0) {
                    // Empty boxes sort first in their group; one of them stands for all.
                    if (to != groupStart_[to]) continue;
                    // A lone ball onto an empty box of its own size changes nothing.
                    if (fromCount == 1 && groupStart_[to] == groupStart_[from]) continue;
                }
                std::memcpy(childSlots, slots, slotSpan_ + boxCount_);
                childSlots[offset_[to] + toCount] = slots[offset_[from] + fromCount - 1];
                childSlots[offset_[from] + fromCount - 1] = 0;
                ++childCounts[to];
                --childCounts[from];
                // Sort the two changed boxes back into place; `tracked` follows the box that
                // received the ball.
                int tracked = to;
                int source = from;
                source = Resort(childSlots, childCounts, source, tracked, true);
                tracked = Resort(childSlots, childCounts, tracked, source, false);
                Pack(childSlots, packed_.data());
                const auto [child, added] = table_.Insert(packed_.data());
                if (added) {
                    int h;
                    if (quickBound_) {
                        // Only the moved ball's id can change its saving (see Evaluate).
                        const int colour = slots[offset_[from] + fromCount - 1];
                        h = h_[node];
                        if (keepBoxes_[colour] > 0)
                            h += best_[colour] - ChildSaving(slots, counts, from, to, colour);
                        won = h == 0;
                    } else {
                        h = Evaluate(childSlots, childCounts, won);
                    }
                    parent_.push_back(node);
                    g_.push_back(static_cast<std::uint16_t>(childG));
                    h_.push_back(static_cast<std::uint16_t>(h));
                    lastTo_.push_back(static_cast<std::uint8_t>(tracked));
                    move_.push_back({static_cast<std::uint8_t>(from), static_cast<std::uint8_t>(to)});
                    closed_.push_back(0);
                    if (won) {
                        goal = child;
                        return Outcome::Found;
                    }
                    push(child);
                    if (table_.Size() >= nodeLimit) return Outcome::Limit;
                } else if (childG < g_[child] && (!closed_[child] || weight4_ == 4)) {
                    // Reopening only matters for the optimal search, and only when an id fills
                    // several boxes (the bound is consistent otherwise).
                    closed_[child] = 0;
                    g_[child] = static_cast<std::uint16_t>(childG);
                    parent_[child] = node;
                    lastTo_[child] = static_cast<std::uint8_t>(tracked);
                    move_[child] = {static_cast<std::uint8_t>(from), static_cast<std::uint8_t>(to)};
                    push(child);
                }
            }
        }
    }
    return truncated ? Outcome::Limit : Outcome::Exhausted;
}

std::vector<BallMove> BallSortSolver::Path(const BallBoard& board, std::uint32_t goal) {
    std::vector<std::uint32_t> chain;
    for (std::uint32_t n = goal; parent_[n] != kNoParent; n = parent_[n]) chain.push_back(n);
    std::reverse(chain.begin(), chain.end());

    // Each step was stored between canonical boxes; the caller's board, put in canonical order,
    // says which of its boxes those are. Boxes with equal contents are interchangeable, so any
    // of them does.
    std::vector<BallMove> moves;
    BallBoard current = board;
    for (const std::uint32_t n : chain) {
        EncodeBoard(current);
        const BallMove move{order_[move_[n].from], order_[move_[n].to]};
        current.Apply(move);
        moves.push_back(move);
    }
    return moves;
}

BallSortSolver::Result BallSortSolver::Solve(const BallBoard& board, const Limits& limits) {
    Result result;
    if (board.IsWon()) {
        result.status = Status::Solved;
        return result;
    }
    Prepare(board);
    if (!CountsFit()) {
        result.status = Status::Unsolvable;
        return result;
    }
    start_ = EncodeBoard(board);
    bool won = false;
    result.lowerBound = Evaluate(work_.data(), work_.data() + slotSpan_, won);

    std::uint32_t goal = 0;
    int lowestF = result.lowerBound;
    Outcome outcome = Search(4, limits.optimalNodes, goal, lowestF);
    result.nodes += table_.Size();
    if (outcome == Outcome::Found) {
        result.status = Status::Solved;
        result.moves = Path(board, goal);
        result.lowerBound = static_cast<int>(result.moves.size());
        return result;
    }
    if (outcome == Outcome::Exhausted) {
        result.status = Status::Unsolvable;
        return result;
    }
    result.lowerBound = lowestF;
    for (double weight : limits.weights) {
        const int weight4 = std::clamp(static_cast<int>(std::lround(weight * 4)), 4, kMaxWeight4);
        outcome = Search(weight4, limits.boundedNodes, goal, lowestF);
        result.nodes += table_.Size();
        if (outcome == Outcome::Found) {
            result.status = Status::Solved;
            result.mode = Mode::Bounded;
            result.moves = Path(board, goal);
            // Proven by the lower bound rather than by the weight: the bounded searches skip
            // moves that no proof says an optimal answer can do without.
            result.bound = double(result.moves.size()) / std::max(1, result.lowerBound);
            return result;
        }
        // A bounded search leaves solved boxes alone, so running dry proves nothing; the
        // optimal search, which does not, already failed to settle the board.
    }
    result.status = Status::LimitReached;
    return result;
}

std::optional<BallMove> BallSortSolver::NextMove(const BallBoard& board, const Limits& limits) {
    const Result result = Solve(board, limits);
    if (result.status != Status::Solved || result.moves.empty()) return std::nullopt;
    return result.moves.front();
}

}  // namespace Zest
