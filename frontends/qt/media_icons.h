// The replay bar's icons, painted once at start-up: the style's media icons
// go through the icon theme, a search of many files for every lookup.
#pragma once

#include <QIcon>

namespace velnor {

enum class MediaIcon { kPlay, kPause, kToStart, kStepBack, kStepForward, kToEnd };

QIcon PaintedMediaIcon(MediaIcon kind);

}  // namespace velnor
