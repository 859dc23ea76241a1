/*
 * Holds helpers for small number rules, file lookup, random draws and text encryption. Encryption
 * runs from plain text through AES to Base64, and decryption takes the same path backwards, both
 * with a key cut from the device identifier. Failures on these paths and in the file search are
 * reported by exceptions, so callers have no empty result to test for.
 */
#include "base/CommonUtils.h"

#include "base/ListExtention.h"
#include "engine/core/Random.h"
#include "engine/platform/Application.h"

#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/evp.h>

#include <algorithm>
#include <climits>
#include <deque>
#include <filesystem>
#include <memory>
#include <random>
#include <stdexcept>

namespace Zest {

namespace {

// Runs AES-128 in ECB mode with OpenSSL's default padding, in either direction. No initialisation
// vector is involved, so the same key and input give the same output.
std::string Transform(const std::array<unsigned char, 16>& key, std::string_view input, bool encrypt) {
    // OpenSSL takes lengths as int; the margin of 32 leaves room for the extra block.
    if (input.size() > static_cast<std::size_t>(INT_MAX) - 32)
        throw std::length_error("Cipher input is too long");
    // The context is freed on every way out, including the throw; a failed allocation shows up as
    // a null that `ok` tests.
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(),
                                                                            &EVP_CIPHER_CTX_free);
    // Padding adds 1 to 16 bytes, so 16 bytes of plain text become 32.
    std::string out(input.size() + 16, '\0');
    auto* buffer = reinterpret_cast<unsigned char*>(out.data());
    int written = 0;
    int last = 0;
    bool ok = context && EVP_CipherInit_ex(context.get(), EVP_aes_128_ecb(), nullptr, key.data(), nullptr,
                                           encrypt ? 1 : 0) == 1;
    ok = ok && EVP_CipherUpdate(context.get(), buffer, &written,
                                reinterpret_cast<const unsigned char*>(input.data()),
                                static_cast<int>(input.size())) == 1;
    // Writes the block that the update held back, right after the bytes already written. When
    // decrypting, this fails if the input is not whole blocks or the padding is not valid.
    ok = ok && EVP_CipherFinal_ex(context.get(), buffer + written, &last) == 1;
    if (!ok) {
        // Leave nothing in OpenSSL's error queue for an unrelated later caller to trip on.
        ERR_clear_error();
        // A failed decryption may have left partial plain text here, so it is wiped before the
        // buffer is released.
        OPENSSL_cleanse(out.data(), out.size());
        throw std::runtime_error(encrypt ? "Encryption failed" : "The data does not decrypt with this key");
    }
    // Five bytes of plain text encrypt to 16, and decrypting those trims the buffer back to 5.
    out.resize(static_cast<std::size_t>(written + last));
    return out;
}

// The pattern must cover the whole name, and case matters.
bool Matches(std::string_view pattern, std::string_view name) {
    // Classic wildcard walk with one backtrack point for the last '*'.
    std::size_t p = 0, n = 0, star = std::string_view::npos, mark = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            mark = n;
        } else if (star != std::string_view::npos) {
            // On a mismatch the last '*' takes one more character and matching resumes just after
            // it. With "*.png" and "a.b.png", the first dot fails at 'b', and the star grows until
            // it covers "a.b".
            p = star + 1;
            n = ++mark;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

}  // namespace

CommonUtils::RijndaelManaged::RijndaelManaged(std::string_view keyText) {
    // Only the first 16 characters are used, as raw bytes; longer text is accepted and its rest
    // ignored.
    if (keyText.size() < key_.size()) throw std::invalid_argument("The cipher key is shorter than 16 bytes");
    std::copy_n(keyText.begin(), key_.size(), key_.begin());
}

CommonUtils::RijndaelManaged::~RijndaelManaged() {
    OPENSSL_cleanse(key_.data(), key_.size());
}

std::string CommonUtils::RijndaelManaged::EncryptFinalBlock(std::string_view plain) const {
    return Transform(key_, plain, true);
}

std::string CommonUtils::RijndaelManaged::DecryptFinalBlock(std::string_view cipher) const {
    return Transform(key_, cipher, false);
}

std::vector<int> CommonUtils::RandomizeList(const std::vector<int>& source) {
    std::vector<int> list = source;
    ListExtention::Shuffle(list);
    return list;
}

// Counts in cycles of 1 to 10: 11 gives 1, 20 gives 10 and 21 gives 1. Zero and negative numbers
// come back unchanged.
int CommonUtils::GetUnitDigit(int number) {
    if (number <= 10) return number;
    return (number - 1) % 10 + 1;
}

// `maxIndex` is exclusive, and anything at or past it restarts at 0 instead of wrapping by
// remainder: 7 with a limit of 5 gives 0, not 2.
int CommonUtils::ClaimIndex(int index, int maxIndex) {
    return index < maxIndex ? index : 0;
}

std::string CommonUtils::WhereIs(const std::string& file) {
    namespace fs = std::filesystem;
    // Relative to the Assets folder itself, so a working directory that has "Assets" in its own
    // path cannot shift the result.
    const fs::path root = fs::current_path() / "Assets";
    // The queue makes the search breadth first, so a match in a shallower folder wins over a
    // deeper one.
    std::deque<fs::path> folders{root};
    while (!folders.empty()) {
        fs::path folder = std::move(folders.front());
        folders.pop_front();
        // A folder that cannot be opened, or a missing Assets folder, simply yields no entries.
        std::error_code ec;
        std::vector<fs::directory_entry> entries;
        for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
            entries.push_back(*it);
        // Directory order is unspecified; sorting makes the choice between several matches
        // repeatable.
        std::sort(entries.begin(), entries.end(),
                  [](const auto& a, const auto& b) { return a.path().filename() < b.path().filename(); });
        for (const auto& entry : entries) {
            if (entry.is_regular_file(ec) && Matches(file, entry.path().filename().string()))
                return "Assets" + std::string(1, fs::path::preferred_separator) +
                       entry.path().lexically_relative(root).string();
        }
        for (const auto& entry : entries) {
            // Linked folders are not entered, so a link back to a parent cannot make the search
            // endless.
            if (entry.is_directory(ec) && !entry.is_symlink(ec)) folders.push_back(entry.path());
        }
    }
    throw std::out_of_range("No file matching \"" + file + "\" under Assets");
}

// Both ends are included: Random(1, 6) asks for Range(1, 7).
int CommonUtils::Random(int min, int max) {
    if (max < INT_MAX) return engine::Random::Range(min, max + 1);
    // max + 1 would overflow; draw the closed range directly.
    return static_cast<int>(std::uniform_int_distribution<long long>(min, max)(engine::Random::Generator()));
}

bool CommonUtils::InternetAvailable() {
    return engine::Application::IsNetworkReachable();
}

const std::string& CommonUtils::PrivateKey() {
    // The identifier is read once, on the first call, and the same string is returned from then
    // on.
    static const std::string key = [] {
        std::string id = engine::SystemInfo::deviceUniqueIdentifier();
        // At least 16 characters must remain after the hyphens are removed, or building the cipher
        // throws.
        std::erase(id, '-');
        return id;
    }();
    return key;
}

CommonUtils::RijndaelManaged CommonUtils::CreateRijndaelManaged() {
    return RijndaelManaged(PrivateKey());
}

std::string CommonUtils::EncryptData(std::string_view toEncrypt) {
    return ToBase64(CreateRijndaelManaged().EncryptFinalBlock(toEncrypt));
}

std::string CommonUtils::DecryptData(std::string_view toDecrypt) {
    // Malformed Base64 throws invalid_argument here, before the cipher is made; data that does not
    // decrypt throws runtime_error below.
    std::string bytes = FromBase64(toDecrypt);
    return CreateRijndaelManaged().DecryptFinalBlock(bytes);
}

std::string CommonUtils::ToBase64(std::string_view bytes) {
    if (bytes.size() > static_cast<std::size_t>(INT_MAX) / 4 * 3)
        throw std::length_error("Base64 input is too long");
    // Every started group of 3 bytes takes 4 characters, and the encoder adds a terminating zero:
    // 5 bytes need 8 + 1. The resize below drops that zero.
    std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    int length =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                        reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    out.resize(static_cast<std::size_t>(length));
    return out;
}

std::string CommonUtils::FromBase64(std::string_view text) {
    // Whitespace goes first, so wrapped text is accepted and the length test counts only real
    // characters.
    std::string clean;
    clean.reserve(text.size());
    for (char c : text) {
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') clean += c;
    }
    auto inAlphabet = [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
               c == '/';
    };
    // At most two '=' count as padding; a third fails the alphabet test. "QUI=" has one, so its 3
    // decoded bytes are cut to the 2 bytes of "AB".
    std::size_t padding = 0;
    while (padding < clean.size() && padding < 2 && clean[clean.size() - 1 - padding] == '=') ++padding;
    bool valid = clean.size() % 4 == 0 && clean.size() <= static_cast<std::size_t>(INT_MAX) &&
                 std::all_of(clean.begin(), clean.end() - static_cast<std::ptrdiff_t>(padding), inAlphabet);
    if (!valid) throw std::invalid_argument("The text is not valid Base64");
    if (clean.empty()) return {};
    std::string out(clean.size() / 4 * 3, '\0');
    int length =
        EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                        reinterpret_cast<const unsigned char*>(clean.data()), static_cast<int>(clean.size()));
    if (length < 0) throw std::invalid_argument("The text is not valid Base64");
    // EVP_DecodeBlock counts the padding as zero bytes.
    out.resize(static_cast<std::size_t>(length) - padding);
    return out;
}

}  // namespace Zest
