/*
 * Prepares its object each time it becomes active: it adds a body if there is none, makes it
 * dynamic and sets the density of its solid shapes.
 */
#include "level_play/props/Crate.h"

#include <vector>

#include "platform/core/SceneObject.h"
#include "platform/physics/Physics.h"

namespace game {

void Crate::OnBecameActive() {
    sluice::SceneObject& o = *sceneObject();
    sluice::Body* body = o.Get<sluice::Body>();
    if (!body) body = o.Add<sluice::Body>();
    if (body->type != sluice::BodyType::Dynamic) body->SetType(sluice::BodyType::Dynamic);
    for (const auto& c : o.components())
        if (auto* shape = dynamic_cast<sluice::Shape*>(c.get()); shape && !shape->isTrigger) {
            // Changes only the density; triggers are left out.
            sluice::SurfaceMaterial m = shape->material;
            m.density = weight;
            shape->SetMaterial(m);
        }
}

}  // namespace game
