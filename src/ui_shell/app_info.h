#pragma once
// Fixed facts about the program: its name and the maker's web pages.
#include <QString>
#include <QUrl>

namespace mv {

// Application name and window title.
inline constexpr const char* APP_NAME = "MORVANEDYN DJ Simulator";

// The maker's web site; the agreement and privacy pages live under it.
inline QString maker_site() { return QStringLiteral("https://morvane.example"); }
inline QUrl eula_url() { return QUrl(maker_site() + "/eula"); }
inline QUrl privacy_url() { return QUrl(maker_site() + "/datenschutz"); }

}  // namespace mv
