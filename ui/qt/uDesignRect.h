#pragma once
// The design's places (uDesignLayout.h) as Qt's rectangles, sizes and
// colours. They stay in device-independent pixels: Qt scales them itself.

#include <QColor>
#include <QRect>
#include <QSize>

#include "uDesignLayout.h"

constexpr QRect ToQRect(const TDesignRect& place) { return {place.left, place.top, place.width, place.height}; }
constexpr QSize ToQSize(const TDesignSize& size) { return {size.width, size.height}; }
inline QColor ToQColor(const TDesignColour& colour) { return {colour.red, colour.green, colour.blue}; }
