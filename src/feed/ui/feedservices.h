#pragma once

// The online content feed and update check joining the application:
//   provideFeedServices — the feed (the cached one at first) replaces the empty feed, the
//       "remote-…" Preset ids find its tests, the network client is set up for the configured
//       service address (offline when there is none), the board pages get their feed lists and
//       the dictation screen its feed audio download (steno::FeedAudio);
//   extendFrameWithFeed — the notice and update banners and the header's "⬆ Update now!"
//       button; the feed request and the update check start when the frame first appears.

#include <QUrl>

#include <optional>

namespace lekhora::shell {
class AppFrame;
class Services;
} // namespace lekhora::shell

namespace lekhora::feed::ui {

using shell::AppFrame;
using shell::Services;

class HttpClient;

// `http` null: the Qt Network client. `serviceAddress` unset: the configured address
// (feedServiceAddress()).
void provideFeedServices(Services& services, HttpClient* http = nullptr,
                         const std::optional<QUrl>& serviceAddress = std::nullopt);
void extendFrameWithFeed(AppFrame& frame, Services& services);

// Opens the offer's download address with the system's browser, if it passes the address check.
// Nothing else is tried when it does not. False when nothing was opened.
bool openUpdateDownload(Services& services);

} // namespace lekhora::feed::ui
