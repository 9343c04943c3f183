/*
 * Turns anchors, pivot, anchored position and size delta into a local rectangle and a Transform
 * position, and maps screen points back into that rectangle. Layout writes the Transform and
 * passes a changed rectangle down to children already laid out. Sync goes the other way and folds
 * outside Transform moves into the anchored position. EnsureLaidOut brings the parent up to date
 * first, because both of them read its rectangle. Const queries may therefore lay out on demand
 * and update the cached state.
 */
#include "platform/ui/rect_transform.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/type_registry.h"
#include "platform/input/input.h"
#include "platform/ui/canvas.h"

namespace engine {

const bool RectTransform::registered = (RegisterType<RectTransform>("RectTransform")
                                            .Field("anchorMin", &RectTransform::anchorMinValue)
                                            .Field("anchorMax", &RectTransform::anchorMaxValue)
                                            .Field("pivot", &RectTransform::pivotValue)
                                            .Field("anchoredPosition", &RectTransform::anchoredPositionValue)
                                            .Field("sizeDelta", &RectTransform::sizeDeltaValue),
                                        true);

namespace {
bool SameXY(const Vector3& a, const Vector2& b) { return a.x == b.x && a.y == b.y; }
}  // namespace

// --- fields -------------------------------------------------------------------

void RectTransform::SetAnchorMin(const Vector2& value) {
    // The setters share one order: lay out, take in outside moves, change the field, lay out
    // again. Without Sync before the change, Layout would overwrite a position set directly on the
    // Transform.
    EnsureLaidOut();
    Sync();
    anchorMinValue = value;
    Layout();
}

void RectTransform::SetAnchorMax(const Vector2& value) {
    EnsureLaidOut();
    Sync();
    anchorMaxValue = value;
    Layout();
}

void RectTransform::SetPivot(const Vector2& value) {
    EnsureLaidOut();
    Sync();
    pivotValue = value;
    Layout();
}

Vector2 RectTransform::anchoredPosition() const {
    EnsureLaidOut();
    Sync();
    return anchoredPositionValue;
}

void RectTransform::SetAnchoredPosition(const Vector2& value) {
    EnsureLaidOut();
    Sync();
    anchoredPositionValue = value;
    Layout();
}

void RectTransform::SetSizeDelta(const Vector2& value) {
    EnsureLaidOut();
    Sync();
    sizeDeltaValue = value;
    Layout();
}

Rect RectTransform::rect() const {
    EnsureLaidOut();
    return laidOutRect;
}

RectTransform* RectTransform::parentRectTransform() const {
    GameObject* parent = gameObject().parent();
    // Only the direct parent counts. If it has no RectTransform, the anchors have no effect: the
    // size is sizeDelta and the local position is the anchored position.
    return parent ? parent->GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::rootCanvas() const {
    Canvas* found = nullptr;
    // The walk goes on to the top and overwrites `found`, so the outermost canvas wins.
    for (GameObject* at = &gameObject(); at; at = at->parent())
        if (Canvas* canvas = at->GetComponent<Canvas>()) found = canvas;
    return found;
}

void RectTransform::ForceUpdateRectTransforms() {
    EnsureLaidOut();
    Sync();
    Layout();
}

void RectTransform::Awake() { ForceUpdateRectTransforms(); }

// --- layout -------------------------------------------------------------------

std::uint32_t RectTransform::ParentId() const {
    GameObject* parent = gameObject().parent();
    return parent ? parent->InstanceId() : 0;
}

Vector2 RectTransform::ParentSize() const {
    RectTransform* parent = parentRectTransform();
    return parent ? parent->rect().size() : Vector2();
}

Vector2 RectTransform::Size() const {
    // The anchors claim a share of the parent and sizeDelta is added to it. In a parent 400 wide,
    // anchors at 0.25 and 0.75 with a delta of -20 give 180.
    return Vector2::Scale(ParentSize(), anchorMaxValue - anchorMinValue) + sizeDeltaValue;
}

Vector2 RectTransform::AnchorPoint() const {
    RectTransform* parent = parentRectTransform();
    if (!parent) return Vector2();
    Rect area = parent->rect();
    // The pivot picks the point between the two anchors. With anchors 0.25 and 0.75, pivot 0 and a
    // parent spanning -200 to 200, the reference point is at -100.
    Vector2 at(Mathf::LerpUnclamped(anchorMinValue.x, anchorMaxValue.x, pivotValue.x),
               Mathf::LerpUnclamped(anchorMinValue.y, anchorMaxValue.y, pivotValue.y));
    return area.min() + Vector2::Scale(area.size(), at);
}

void RectTransform::EnsureLaidOut() const {
    // A move of this element's own Transform is not looked for here, since it leaves the local
    // rectangle unchanged; callers that need the position run Sync themselves.
    if (laidOut && laidOutParent == ParentId()) {
        // Cheap on purpose (raycasts ask for every element): the parent may
        // have moved under a new parent of its own, which it checks likewise.
        if (RectTransform* parent = parentElement.Get()) parent->EnsureLaidOut();
        return;
    }
    if (RectTransform* parent = parentRectTransform()) parent->EnsureLaidOut();
    if (laidOut) Sync();
    Layout();
}

void RectTransform::Sync() const {
    if (!laidOut) return;
    Canvas* canvas = gameObject().GetComponent<Canvas>();
    // A canvas that drives the screen has its placement dictated by Layout, so outside moves are
    // not taken over.
    if (canvas && canvas->drivesScreen()) return;
    const Vector3& local = gameObject().transform().localPosition();
    if (laidOutParent != ParentId()) {
        // Re-parented: where the Transform now is counts, against the new parent.
        laidOutParent = ParentId();
        // Subtracting the new reference point means the next Layout adds it back and arrives at
        // the same local position.
        anchoredPositionValue = Vector2(local.x, local.y) - AnchorPoint();
        writtenLocal = Vector2(local.x, local.y);
    } else if (!SameXY(local, writtenLocal)) {
        // Only the difference since the last write is added: if Layout wrote x = 10 and something
        // moved it to 15, the anchored x grows by 5.
        anchoredPositionValue += Vector2(local.x - writtenLocal.x, local.y - writtenLocal.y);
        writtenLocal = Vector2(local.x, local.y);
    }
}

// The parent is laid out whenever this runs (see EnsureLaidOut and the setters).
void RectTransform::Layout() const {
    const bool first = !laidOut;
    // Set before the children are visited: they ask for this rectangle, and an unset flag would
    // start this layout again.
    laidOut = true;
    laidOutParent = ParentId();
    parentElement.Reset(parentRectTransform());
    Transform& transform = gameObject().transform();
    Canvas* canvas = gameObject().GetComponent<Canvas>();
    if (canvas && canvas->drivesScreen()) {
        // Over the whole screen, in canvas units, with world space = pixels.
        const float scale = canvas->scaleFactor();
        const Vector2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
        RectTransform& self = const_cast<RectTransform&>(*this);  // the canvas owns these fields
        self.anchorMinValue = self.anchorMaxValue = Vector2::zero();
        self.pivotValue = Vector2(0.5f, 0.5f);
        // Canvas units times the scale give pixels: a 1920 x 1080 screen at scale 1.5 becomes 1280
        // x 720 units. With both anchors equal, Size returns exactly this value.
        self.sizeDeltaValue = screen / scale;
        anchoredPositionValue = screen * 0.5f;
        const Vector3 centre(screen.x * 0.5f, screen.y * 0.5f, 0.0f);
        if (transform.position() != centre) transform.SetPosition(centre);
        if (transform.rotation() != Quaternion::identity()) transform.SetRotation(Quaternion::identity());
        if (transform.localScale() != Vector3(scale, scale, scale)) transform.SetLocalScale(Vector3(scale, scale, scale));
        // Read back rather than computed, because the position was set in world space and a parent
        // can make the local one differ.
        writtenLocal = Vector2(transform.localPosition().x, transform.localPosition().y);
    } else {
        Vector2 local = AnchorPoint() + anchoredPositionValue;
        const Vector3& current = transform.localPosition();
        if (!SameXY(current, local)) transform.SetLocalPosition(Vector3(local.x, local.y, current.z));
        writtenLocal = local;
    }
    Vector2 size = Size();
    // Local coordinates have the pivot at the origin: a 100 x 40 element with pivot (0.5, 0)
    // starts at (-50, 0).
    Rect shape(-size.x * pivotValue.x, -size.y * pivotValue.y, size.x, size.y);
    // Children depend on this rectangle, not on where the element stands, so an unchanged shape
    // ends the pass here. The first layout always goes on, even if the shape equals the initial
    // value.
    if (!first && shape == laidOutRect) return;
    laidOutRect = shape;
    // Children that never laid out do so when first asked.
    for (auto& child : gameObject().children()) {
        RectTransform* element = child->GetComponent<RectTransform>();
        if (element && element->laidOut) {
            // Picks up moves made to the child's Transform before Layout writes its position
            // again.
            element->Sync();
            element->Layout();
        }
    }
}

// --- screen space ---------------------------------------------------------------

void RectTransform::GetWorldCorners(Vector3 (&corners)[4]) const {
    Rect area = rect();
    const Transform& transform = gameObject().transform();
    corners[0] = transform.TransformPoint(Vector3(area.xMin(), area.yMin(), 0.0f));
    corners[1] = transform.TransformPoint(Vector3(area.xMin(), area.yMax(), 0.0f));
    corners[2] = transform.TransformPoint(Vector3(area.xMax(), area.yMax(), 0.0f));
    corners[3] = transform.TransformPoint(Vector3(area.xMax(), area.yMin(), 0.0f));
}

Rect RectTransform::GetScreenRect() const {
    Vector3 corners[4];
    GetWorldCorners(corners);
    Vector2 low(corners[0].x, corners[0].y), high = low;
    // Takes the bounds of all four corners, since rotation can make any of them the extreme: a 100
    // x 40 element turned by 45 degrees covers about 99 x 99.
    for (const Vector3& corner : corners) {
        low = Vector2::Min(low, Vector2(corner.x, corner.y));
        high = Vector2::Max(high, Vector2(corner.x, corner.y));
    }
    return Rect::MinMax(low, high);
}

bool RectTransform::ScreenPointToLocalPointInRectangle(const Vector2& screenPoint, Vector2& localPoint) const {
    EnsureLaidOut();
    // Solve origin + a * xAxis + b * yAxis = (screen x, screen y, any z),
    // with the axes and origin read straight off the world matrix.
    const float* m = gameObject().transform().localToWorldMatrix().m;
    const Vector2 origin(m[12], m[13]);
    const Vector2 xAxis(m[0], m[1]);
    const Vector2 yAxis(m[4], m[5]);
    float determinant = xAxis.x * yAxis.y - yAxis.x * xAxis.y;
    // The axes collapse onto a line when a scale is zero or the element is seen edge-on. No single
    // answer exists then, and localPoint is left untouched.
    if (std::fabs(determinant) < 1e-12f) return false;
    float dx = screenPoint.x - origin.x;
    float dy = screenPoint.y - origin.y;
    // Cramer's rule for the two unknowns. With scale 2, no rotation and origin (100, 50), the
    // point (140, 70) gives (20, 10).
    localPoint = Vector2((dx * yAxis.y - yAxis.x * dy) / determinant, (xAxis.x * dy - dx * xAxis.y) / determinant);
    return true;
}

bool RectTransform::RectangleContainsScreenPoint(const Vector2& screenPoint) const {
    Vector2 local;
    return ScreenPointToLocalPointInRectangle(screenPoint, local) && laidOutRect.Contains(local);  // laid out by now
}

}  // namespace engine
