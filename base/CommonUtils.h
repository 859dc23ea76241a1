#pragma once
// General helpers of the game: small number rules, random picks, the network check and a device-bound
// cipher for short texts.
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace Zest {

class CommonUtils {
public:
    // AES-128, ECB mode, PKCS#7 padding: the cipher of EncryptData / DecryptData. The key is the
    // first 16 bytes of the text it is made from; it lives only as long as this object and is
    // wiped afterwards.
    class RijndaelManaged {
    public:
        // Raises std::invalid_argument when the key text is shorter than 16 bytes.
        explicit RijndaelManaged(std::string_view keyText);
        ~RijndaelManaged();
        RijndaelManaged(const RijndaelManaged&) = delete;
        RijndaelManaged& operator=(const RijndaelManaged&) = delete;

        // Raw bytes in, raw bytes out, all in one final block operation.
        std::string EncryptFinalBlock(std::string_view plain) const;
        // Raises std::runtime_error when the input is not whole blocks or the padding is wrong.
        std::string DecryptFinalBlock(std::string_view cipher) const;

    private:
        std::array<unsigned char, 16> key_{};
    };

    // A new list with the same elements in random order; the source is left as it was.
    static std::vector<int> RandomizeList(const std::vector<int>& source);
    // 1..10 for positive numbers, multiples of 10 give 10; numbers up to 10 (and negatives) as they are.
    static int GetUnitDigit(int number);
    static int ClaimIndex(int index, int maxIndex);
    // Development helper: "Assets/<path>" of the first file under ./Assets whose name matches the
    // pattern (* and ?). Raises std::out_of_range when nothing matches.
    static std::string WhereIs(const std::string& file);
    // From the engine's generator, both ends included.
    static int Random(int min, int max);
    static bool InternetAvailable();

    // Standard Base64 of the UTF-8 text enciphered with the device key. Data enciphered on one
    // device cannot be read on another.
    static std::string EncryptData(std::string_view toEncrypt);
    // Raises std::invalid_argument for text that is not Base64, std::runtime_error when it does
    // not decrypt with this device's key.
    static std::string DecryptData(std::string_view toDecrypt);
    // The cipher with this device's key, made anew on each call.
    static RijndaelManaged CreateRijndaelManaged();

    static std::string ToBase64(std::string_view bytes);
    // Ignores blanks and line breaks; raises std::invalid_argument for anything else off the alphabet.
    static std::string FromBase64(std::string_view text);

private:
    // The device's unique identifier without "-"; computed once, never written anywhere.
    static const std::string& PrivateKey();
};

}  // namespace Zest
