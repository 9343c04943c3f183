// The engine's own generated pictures (see picture_registry.h). Shapes are
// laid out on a unit square scaled to the canvas, so every size paints the
// same picture.
#include <algorithm>
#include <cmath>

#include "platform/ui/draw/picture_registry.h"

namespace engine {
namespace {

/// Unit-square coordinates (0..1, y up, centred on the canvas's shorter
/// side) to canvas pixels and back.
struct Unit {
    // The origin is where the centred square's lower left corner falls. On a 200 x 100 canvas with
    // side 100 it is (100, 50) - (50, 50) = (50, 0), so u(0.5, 0.5) lands on the centre (100, 50).
    explicit Unit(const PictureCanvas& canvas)
        : scale(canvas.side()), origin(canvas.centre() - Vector2(0.5f, 0.5f) * canvas.side()) {}
    Vector2 operator()(float x, float y) const { return origin + Vector2(x, y) * scale; }
    // Lengths are scaled but not shifted by the origin, so radii, thicknesses and box sizes must
    // go through this overload and positions through the other.
    float operator()(float length) const { return length * scale; }
    float scale;
    Vector2 origin;
};

const Color kWhite = Color::white();
const Color kGold(1.0f, 0.78f, 0.18f);
const Color kGoldDark(0.80f, 0.52f, 0.06f);
const Color kGoldLight(1.0f, 0.90f, 0.45f);

/// The corners of a five-pointed star, tips up.
void StarCorners(Vector2 centre, float outer, float inner, Vector2 (&corners)[10]) {
    for (int i = 0; i < 10; ++i) {
        // Starts straight up at 90 degrees and turns 36 degrees a step, counter-clockwise. Even
        // corners are tips and odd ones notches: corner 0 is the top tip, corner 1 the notch at
        // 126 degrees.
        const float angle = Mathf::PI * 0.5f + static_cast<float>(i) * Mathf::PI / 5.0f;
        const float radius = i % 2 == 0 ? outer : inner;
        corners[i] = centre + Vector2(std::cos(angle), std::sin(angle)) * radius;
    }
}

void PaintCoin(PictureCanvas& canvas) {
    const Unit u(canvas);
    const Vector2 c = u(0.5f, 0.5f);
    // Later fills paint over earlier ones, so the order matters: the gold disc of radius 0.40
    // leaves a dark rim of 0.08 from this one.
    canvas.Fill(kGoldDark, [&](Vector2 p) { return CircleDistance(p, c, u(0.48f)); });
    canvas.Fill(kGold, [&](Vector2 p) { return CircleDistance(p, c, u(0.40f)); });
    // A light crescent on the upper left, as if lit from there.
    canvas.Fill(kGoldLight, [&](Vector2 p) {
        // Distances are negative inside a shape, so max() with a negated distance cuts that shape
        // out. The cutting disc is shifted 0.04 right and down, about 0.057 along the diagonal. At
        // the upper left it reaches only 0.38 - 0.057 = 0.323 from the coin's centre, leaving a
        // crescent 0.077 wide; at the lower right it passes the coin's edge and leaves nothing.
        return std::max(CircleDistance(p, c, u(0.40f)), -CircleDistance(p, u(0.54f, 0.46f), u(0.38f)));
    });
    Vector2 star[10];
    StarCorners(c, u(0.24f), u(0.10f), star);
    canvas.Fill(kGoldDark, [&](Vector2 p) { return PolygonDistance(p, star, 10); });
}

void PaintStar(PictureCanvas& canvas) {
    const Unit u(canvas);
    Vector2 outer[10], inner[10];
    // The centre lies below the middle because a star reaches its full radius upwards but only
    // cos(36 degrees) of it downwards: 0.50 up and about 0.40 down, so it spans y 0.07 to 0.97.
    StarCorners(u(0.5f, 0.47f), u(0.50f), u(0.21f), outer);
    StarCorners(u(0.5f, 0.47f), u(0.40f), u(0.165f), inner);
    canvas.Fill(kGoldDark, [&](Vector2 p) { return PolygonDistance(p, outer, 10); });
    canvas.Fill(kGold, [&](Vector2 p) { return PolygonDistance(p, inner, 10); });
}

void PaintLock(PictureCanvas& canvas) {
    const Unit u(canvas);
    // The shackle: a ring above the body, its lower half hidden by it.
    const Vector2 hinge = u(0.5f, 0.60f);
    canvas.Fill(kWhite, [&](Vector2 p) {
        // The absolute distance to a circle, less half a thickness, gives a ring: here from radius
        // 0.14 to 0.26.
        const float ring = std::fabs(CircleDistance(p, hinge, u(0.20f))) - u(0.06f);
        // This term is negative above y = 0.55, so max() keeps only that part of the ring. It also
        // keeps the shackle out of the keyhole, which would otherwise show white where the two
        // overlap.
        return std::max(ring, hinge.y - u(0.05f) - p.y);
    });
    // The body, with the keyhole cut out.
    const Vector2 hole = u(0.5f, 0.34f);
    canvas.Fill(kWhite, [&](Vector2 p) {
        // A round hole joined by min() to a slot that runs from its centre down to y = 0.22.
        const float keyhole = std::min(CircleDistance(p, hole, u(0.06f)),
                                       SegmentDistance(p, hole, hole - Vector2(0.0f, u(0.12f)), u(0.03f)));
        return std::max(BoxDistance(p, u(0.5f, 0.30f), Vector2(u(0.34f), u(0.26f)), u(0.06f)), -keyhole);
    });
}

void PaintGear(PictureCanvas& canvas) {
    const Unit u(canvas);
    const Vector2 c = u(0.5f, 0.5f);
    constexpr int kTeeth = 8;
    canvas.Fill(kWhite, [&](Vector2 p) {
        // Teeth are added to the disc with min(), and the middle hole is cut only after the loop,
        // so that no tooth can fill it again.
        float shape = CircleDistance(p, c, u(0.34f));
        const Vector2 d = p - c;
        for (int i = 0; i < kTeeth; ++i) {
            // Each tooth is a box turned to its angle: turn the point back.
            const float angle = static_cast<float>(i) * 2.0f * Mathf::PI / kTeeth;
            const float cs = std::cos(angle), sn = std::sin(angle);
            // Turns by minus the angle, which brings the tooth onto the positive x axis where its
            // box is defined. For i = 2 (90 degrees) cs is 0 and sn is 1, so a point straight
            // above the centre, d = (0, r), becomes (r, 0).
            const Vector2 local(d.x * cs + d.y * sn, -d.x * sn + d.y * cs);
            shape =
                std::min(shape, BoxDistance(local, Vector2(u(0.38f), 0.0f), Vector2(u(0.11f), u(0.075f)), u(0.02f)));
        }
        return std::max(shape, -CircleDistance(p, c, u(0.15f)));
    });
}

/// The speaker body of "sound" and "mute".
void PaintSpeaker(PictureCanvas& canvas, const Unit& u) {
    const Vector2 box[4] = {u(0.08f, 0.36f), u(0.24f, 0.36f), u(0.24f, 0.64f), u(0.08f, 0.64f)};
    // Overlaps the box between x = 0.22 and 0.24, so the joined outline has no gap.
    const Vector2 cone[4] = {u(0.22f, 0.38f), u(0.54f, 0.16f), u(0.54f, 0.84f), u(0.22f, 0.62f)};
    canvas.Fill(kWhite, [&](Vector2 p) { return std::min(PolygonDistance(p, box, 4), PolygonDistance(p, cone, 4)); });
}

void PaintSound(PictureCanvas& canvas) {
    const Unit u(canvas);
    PaintSpeaker(canvas, u);
    const Vector2 c = u(0.50f, 0.5f);
    for (float radius : {0.20f, 0.36f})
        canvas.Fill(kWhite, [&](Vector2 p) {
            // An arc: a ring cut to the wedge right of the speaker.
            const float ring = std::fabs(CircleDistance(p, c, u(radius))) - u(0.035f);
            const Vector2 d = p - c;
            // Negative where |d.y| is less than 1.1 times d.x, about 48 degrees to either side of
            // the x axis. Points left of the centre are never inside, as d.x is negative there.
            // Being a ratio, the opening is the same at any canvas size.
            const float wedge = std::fabs(d.y) - d.x * 1.1f;
            return std::max(ring, wedge);
        });
}

void PaintMute(PictureCanvas& canvas) {
    const Unit u(canvas);
    PaintSpeaker(canvas, u);
    canvas.Fill(kWhite, [&](Vector2 p) {
        // The two strokes cross at (0.79, 0.50), clear of the cone, which ends at x = 0.54.
        return std::min(SegmentDistance(p, u(0.66f, 0.36f), u(0.92f, 0.64f), u(0.045f)),
                        SegmentDistance(p, u(0.66f, 0.64f), u(0.92f, 0.36f), u(0.045f)));
    });
}

void PaintVibrate(PictureCanvas& canvas) {
    const Unit u(canvas);
    // A phone outline with its screen cut out, shaking lines at its sides.
    canvas.Fill(kWhite, [&](Vector2 p) {
        const float phone = BoxDistance(p, u(0.5f, 0.5f), Vector2(u(0.17f), u(0.32f)), u(0.05f));
        // The screen's centre is 0.02 above the phone's, which leaves the rim thicker at the
        // bottom than at the top.
        const float screen = BoxDistance(p, u(0.5f, 0.52f), Vector2(u(0.11f), u(0.22f)), u(0.01f));
        return std::max(phone, -screen);
    });
    for (float side : {-1.0f, 1.0f})
        canvas.Fill(kWhite, [&](Vector2 p) {
            // The side mirrors the line about the middle: -1 gives x from 0.24 out to 0.16, +1
            // from 0.76 out to 0.84.
            const float x0 = 0.5f + side * 0.26f, x1 = 0.5f + side * 0.34f;
            // Four strokes climb from y = 0.30 to 0.70 in steps of 0.10, each starting where the
            // last one ended, so the zigzag is unbroken.
            const float zig = std::min(SegmentDistance(p, u(x0, 0.30f), u(x1, 0.40f), u(0.025f)),
                                       SegmentDistance(p, u(x1, 0.40f), u(x0, 0.50f), u(0.025f)));
            return std::min(zig, std::min(SegmentDistance(p, u(x0, 0.50f), u(x1, 0.60f), u(0.025f)),
                                          SegmentDistance(p, u(x1, 0.60f), u(x0, 0.70f), u(0.025f))));
        });
}

void PaintArrow(PictureCanvas& canvas) {
    const Unit u(canvas);
    const Vector2 head[3] = {u(0.50f, 0.20f), u(0.90f, 0.50f), u(0.50f, 0.80f)};
    canvas.Fill(kWhite, [&](Vector2 p) {
        return std::min(PolygonDistance(p, head, 3), BoxDistance(p, u(0.32f, 0.5f), Vector2(u(0.22f), u(0.11f))));
    });
}

void PaintCheck(PictureCanvas& canvas) {
    const Unit u(canvas);
    canvas.Fill(kWhite, [&](Vector2 p) {
        // Both strokes share the point (0.40, 0.28), which forms the corner of the tick.
        return std::min(SegmentDistance(p, u(0.16f, 0.52f), u(0.40f, 0.28f), u(0.08f)),
                        SegmentDistance(p, u(0.40f, 0.28f), u(0.84f, 0.74f), u(0.08f)));
    });
}

void PaintCross(PictureCanvas& canvas) {
    const Unit u(canvas);
    canvas.Fill(kWhite, [&](Vector2 p) {
        return std::min(SegmentDistance(p, u(0.2f, 0.2f), u(0.8f, 0.8f), u(0.08f)),
                        SegmentDistance(p, u(0.2f, 0.8f), u(0.8f, 0.2f), u(0.08f)));
    });
}

// The comma expression runs the registrations while statics are initialised; the constant itself
// only gives them a place to run. The names are the keys FindPicture looks up, so renaming one
// here also means changing the sprites that ask for it.
const bool registered =
    (RegisterPicture("coin", PaintCoin), RegisterPicture("star", PaintStar), RegisterPicture("lock", PaintLock),
     RegisterPicture("gear", PaintGear), RegisterPicture("sound", PaintSound), RegisterPicture("mute", PaintMute),
     RegisterPicture("vibrate", PaintVibrate), RegisterPicture("arrow", PaintArrow),
     RegisterPicture("check", PaintCheck), RegisterPicture("cross", PaintCross), true);

}  // namespace
}  // namespace engine
