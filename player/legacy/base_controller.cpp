/*
 * Runs the shared frame and physics cycle of the legacy controllers and leaves reading input and
 * moving to the derived class. Game events switch canControll, which gates both Update and
 * FixedUpdate together with the check for a body and a settings asset. Input is stored by the
 * frame step and used by the later physics step. Ground check, down-force ray and jump are helpers
 * that this cycle does not call itself.
 */
#include "player/legacy/base_controller.h"

#include <string>

#include "game_flow/game_controller.h"
#include "platform/core/log.h"
#include "platform/core/ray.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/core/type_registry.h"
#include "platform/physics/physics.h"
#include "platform/physics/raycast_hit.h"

namespace GameDevUtils::Controller {

// A static member rather than a file-local constant, which gives it access to the private
// GroundCheck.
const bool BaseController::registered = (engine::RegisterType<BaseController>("BaseController")
                                             .Field("dataBaseValues", &BaseController::dataBaseValues)
                                             .Field("rigidBody", &BaseController::rigidBody)
                                             .Field("collider", &BaseController::collider)
                                             .Field("animationController", &BaseController::animationController)
                                             .Field("enableGroundDetection", &BaseController::enableGroundDetection)
                                             .Field("groundLayerMask", &BaseController::groundLayerMask)
                                             .State("m_isGrounded", &BaseController::m_isGrounded)
                                             .Field("groundCheckPoint", &BaseController::groundCheckPoint)
                                             .Field("yOffset", &BaseController::yOffset)
                                             .State("inputs", &BaseController::inputs)
                                             .State("m_jumpTimeStamp", &BaseController::m_jumpTimeStamp)
                                             .Field("m_minJumpInterval", &BaseController::m_minJumpInterval)
                                             .State("m_jumpInput", &BaseController::m_jumpInput)
                                             .Field("groundDistance", &BaseController::groundDistance)
                                             .State("canControll", &BaseController::canControll)
                                             .Method("GroundCheck", &BaseController::GroundCheck)
                                             .Method("SelectRigidbody", &BaseController::SelectRigidbody)
                                             .Method("SelectCollider", &BaseController::SelectCollider)
                                             .Method("SelectAnimator", &BaseController::SelectAnimator),
                                         true);

namespace {
constexpr float kGroundCheckRadius = 0.35f;
}  // namespace

// Both lookups overwrite whatever the references held before, even with null when the object has
// no such component. The animation controller is not looked up here; SelectAnimator does that.
void BaseController::Awake() {
    rigidBody = gameObject().GetComponent<engine::Rigidbody>();
    collider = gameObject().GetComponent<engine::Collider>();
    GameController::onGameplay.Subscribe(*this, &BaseController::EnableControlls);
    GameController::onLevelComplete.Subscribe(*this, &BaseController::DisableControlls);
    GameController::onLevelFail.Subscribe(*this, &BaseController::DisableControlls);
}

// Each missing part has its own flag, so one report does not silence the other. The references are
// tested again on every call, so control works as soon as both are set.
bool BaseController::HasParts() {
    if (!rigidBody && !reportedMissingBody) {
        reportedMissingBody = true;
        engine::Log::Error(gameObject().Path() + ": " + type()->name +
                           " has no Rigidbody on its object; it does not move");
    }
    if (!dataBaseValues && !reportedMissingData) {
        reportedMissingData = true;
        engine::Log::Error(gameObject().Path() + ": " + type()->name +
                           " has no dataBaseValues asset; it does not move");
    }
    return rigidBody && dataBaseValues;
}

void BaseController::Update() {
    // canControll is tested first, so missing parts are not reported before play begins.
    if (canControll && HasParts()) InputUpdate();
}

void BaseController::FixedUpdate() {
    if (canControll && HasParts()) DoPhysicsUpdate();
}

void BaseController::DoPhysicsUpdate() {
    Movement();
    // Cleared after Movement so that a jump inside it can still see the request. When several
    // physics steps follow one frame, only the first finds it set.
    m_jumpInput = false;
}

void BaseController::GroundCheck() {
    if (!collider) {
        m_isGrounded = false;
        return;
    }
    const engine::Bounds bounds = collider->bounds();
    // With the collider's bottom at y 0 and groundDistance 0.5, the capsule's lower end point is
    // at y -0.5, and its rounded end reaches 0.35 further, to -0.85.
    const engine::Vector3 bottom(bounds.center.x, bounds.min().y - groundDistance, bounds.center.z);
    m_isGrounded = engine::Physics::CheckCapsule(bounds.center, bottom, kGroundCheckRadius, groundLayerMask);
}

// Applies no force; it only measures. The ray follows the object's own down axis and so tilts with
// it, and a ray that hits nothing leaves the previous yOffset in place.
void BaseController::SetDownForce() {
    if (m_jumpInput || !groundCheckPoint) return;
    const engine::Ray ray(groundCheckPoint->transform().position(), -transform().up());
    engine::RaycastHit hit;
    if (engine::Physics::Raycast(ray, hit, engine::Physics::kInfinity, groundLayerMask))
        yOffset = transform().position() - hit.point;
}

void BaseController::JumpingAndLanding() {
    const float now = engine::Time::time();
    // With the last jump at 10.0 and an interval of 0.25, a request at 10.2 is refused and one at
    // 10.25 passes. The stamp starts at 0, so the interval also applies to the start of the clock.
    if (now - m_jumpTimeStamp < m_minJumpInterval || !m_isGrounded || !m_jumpInput) return;
    if (!rigidBody || !dataBaseValues) return;
    // Stamped only after the parts are checked, so a call that cannot jump does not start a new
    // interval.
    m_jumpTimeStamp = now;
    rigidBody->AddForce(engine::Vector3::up() * dataBaseValues->jumpForce(), engine::ForceMode::Impulse);
}

// A reference that is already set is kept, so this only fills a gap.
void BaseController::SelectRigidbody() {
    if (rigidBody) return;
    rigidBody = gameObject().GetComponent<engine::Rigidbody>();
    if (!rigidBody) engine::Log::Error("There seen to be No RigidBody in the Selected Object");
}

void BaseController::SelectCollider() {
    if (collider) return;
    collider = gameObject().GetComponent<engine::Collider>();
    if (!collider) engine::Log::Error("There seen to be No Collider in the Selected Object");
}

// Unlike the other two, this looks up the component again every time and replaces the current
// reference, with null if none is found.
void BaseController::SelectAnimator() {
    animationController = gameObject().GetComponent<::AnimationController>();
    if (!animationController) engine::Log::Error("Componont 'AnimationController' Not Attached");
}

}  // namespace GameDevUtils::Controller
