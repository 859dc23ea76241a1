#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/zest/crosspromo/PromoWorld.h"

namespace {

using namespace Zest::CrossPromo;

// The local service over HTTPS with a self-signed certificate for 127.0.0.1, made by openssl.
class PromoHttpsTest : public zest_test::PromoWorld {
protected:
    void ServeHttps() {
        // Beside the videos folder, whose files are all listed as videos.
        cert = (videos.parent_path() / "cert.pem").string();
        const std::string key = (videos.parent_path() / "key.pem").string();
        const std::string command =
            "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 "
            "-addext subjectAltName=IP:127.0.0.1 -keyout '" +
            key + "' -out '" + cert + "' 2>/dev/null";
        ASSERT_EQ(std::system(command.c_str()), 0);
        zest_test::MakeVideo(videos / "a.mp4", "red");
        promoserver::PromoServerOptions options;
        options.videosFolder = videos.string();
        options.firstTimeVideosInCache = 1;
        options.token = zest_test::kToken;
        options.certFile = cert;
        options.keyFile = key;
        server = std::make_unique<promoserver::PromoServer>(options);
        ASSERT_TRUE(server->Start());
        CrossPromoSettings::SetBaseUrlOverride(server->ApiUrl());
    }
    std::string cert;
};

TEST_F(PromoHttpsTest, ASelfSignedServiceIsTrustedOnlyThroughTheCaFileSetting) {
    ServeHttps();
    engine::LogCapture log;
    InitAndFinishFirstPass();
    // Verification is on: without the certificate's authority the service is not reached.
    EXPECT_FALSE(Info().HasInternet);
    EXPECT_EQ(server->Count("listing"), 0);
    EXPECT_FALSE(Cached("promo/a.mp4"));

    const std::string ca = cert;
    CrossPromoSettings::SetAdjustment([ca](CrossPromoSettings& s) { s.caFile = ca; });
    Relaunch();
    InitAndFinishFirstPass();
    EXPECT_TRUE(Info().HasInternet);
    EXPECT_EQ(server->Count("listing"), 1);
    EXPECT_TRUE(Cached("promo/a.mp4"));
}

}  // namespace
