/*
 * Registers the priority field and keeps the list of enabled cameras that the brain reads; an
 * override of OnEnable or OnDisable must call through to keep that list right.
 */
#include "platform/packages/virtual_camera/virtual_camera_base.h"

#include "platform/core/type_registry.h"
#include "platform/render/enabled_list.h"

namespace engine {
namespace {

const bool registered =
    (RegisterType<VirtualCameraBase>("VirtualCameraBase").Field("priority", &VirtualCameraBase::priority), true);

}  // namespace

bool VirtualCameraBase::Manages(const VirtualCameraBase&) const { return false; }

void VirtualCameraBase::OnEnable() { EnabledList<VirtualCameraBase>::Add(this); }

void VirtualCameraBase::OnDisable() { EnabledList<VirtualCameraBase>::Remove(this); }

}  // namespace engine
