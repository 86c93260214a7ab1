/*
 * Loads a skeleton, adds it to the parent and starts its two animations from an action on the
 * parent, so stopping the parent's actions early would also stop the change to the loop.
 */
#include "rounds/greeting_character.h"

#include "engine/actions/composite_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/skeleton/armature_display.h"
#include "engine/skeleton/factory.h"

namespace zubrel {

engine::Node* addGreetingCharacter(engine::Node* parent, engine::Vec2 position) {
    auto* factory = engine::skeleton::Factory::getInstance();
    // Both files are loaded before the build, which finds the armature under the same name; on
    // failure nothing is added to the parent.
    if (!factory->loadSkeletonFile("res/tx01/skeleton.xml", "tx01") ||
        !factory->loadTextureAtlasFile("res/tx01/texture.xml", "tx01")) {
        return nullptr;
    }
    engine::skeleton::ArmatureDisplay* armature = factory->buildArmatureDisplay("21001", "tx01");
    if (!armature) {
        return nullptr;
    }
    armature->setPosition(position);
    parent->addChild(armature);
    // The armature is the parent's child, so it outlives the parent's actions.
    parent->runAction(engine::Sequence::create(
        {engine::CallFunc::create([armature] { armature->play("ready", 1); }),
         engine::DelayTime::create(0.2F),
         engine::CallFunc::create([armature] { armature->play("lightloop"); })}));
    return armature;
}

}  // namespace zubrel
