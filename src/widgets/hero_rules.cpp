/*
 * Computes overlay opacities and a photo's decode width, both clamped to fixed limits.
 */
#include "widgets/hero_rules.h"

#include <algorithm>
#include <cmath>

std::array<qreal, 3> heroOverlayOpacities(qreal overlayOpacity) {
    const auto clamp = [](qreal value) { return std::clamp<qreal>(value, 0, 1); };
    // For 0.2 the stops are 0 (clamped from -0.1), 0.1 and 0.24.
    return {clamp(overlayOpacity - 0.3), clamp(overlayOpacity - 0.1), clamp(overlayOpacity + 0.04)};
}

int heroDecodeWidth(qreal windowWidth, qreal devicePixelRatio) {
    // 400 at ratio 3 gives 1200; 200 at ratio 1 is raised to 320.
    return std::clamp(int(std::lround(windowWidth * devicePixelRatio)), 320, 2000);
}

QVariantList HeroRules::overlayOpacities(qreal overlayOpacity) {
    const auto stops = heroOverlayOpacities(overlayOpacity);
    return {stops[0], stops[1], stops[2]};
}
