#pragma once
// Where the desktop and the browser differ. The engine is one engine on two platforms; everything
// above it is the same code on both, and only these files differ. The build picks one of each pair
// (engine/CMakeLists.txt: *Desktop.cpp and the files listed there on the desktop, *Web.cpp in the
// browser build).
//
//   Frame loop        platform/FrameLoop.h: FrameLoopDesktop.cpp runs frames in a loop (the program's
//                     frame paces or rests); FrameLoopWeb.cpp runs one frame per animation frame,
//                     and at rest asks for none until an event or the next thing due.
//   HTTP              net/HttpClient.h: HttpClient.cpp + HttpTransfer.cpp on libcurl; HttpClientWeb.cpp
//                     + HttpTransferWeb.h on the page's fetch (no redirects, same time-outs and limits).
//   Video decoding    video/VideoDecoder.h: VideoDecoder.cpp opens the FFmpeg module (video/ffmpeg/);
//                     VideoElementDecoderWeb.cpp decodes with the page's <video>
//                     element.
//   Haptics           platform/Haptics.h: HapticsDesktop.cpp rumbles SDL's first haptic device;
//                     HapticsWeb.cpp calls the page's navigator.vibrate where there is one.
//   Drawing           web/PersistentFolder.js: the page draws through SDL's WebGL renderer (the phone's
//                     GPU); with "draw=software" in the address it draws as the desktop window does, with
//                     SDL's software renderer on the window's surface (the page's canvas at the device's
//                     pixel ratio: the browser build's SDL is patched for that, scripts/web-deps.d/sdl2).
//                     Text is shaped by the same FreeType and HarfBuzz on both.
//   Data folder       platform/Application.h names the folder on both. In the browser it lives in
//                     IndexedDB: platform/web/PersistentFolder.js loads it before the first frame and
//                     writes it back after every change, on pagehide and when the page is hidden; it
//                     also keeps a second tab from writing.
//
// The browser has no threads (the page must work without cross-origin isolation): work that runs on
// a worker thread on the desktop runs as asynchronous work of the page there.

namespace engine {

enum class PlatformKind { Desktop, Browser };

// The platform this engine was built for.
PlatformKind CurrentPlatform();
// Whether a network other than loopback is up: an interface up and running on the desktop, the
// browser's online state in the page.
bool NetworkInterfaceUp();

}  // namespace engine
