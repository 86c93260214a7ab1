// Runs every action of the process, once per frame, in the order they were started.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/ref.h"

namespace engine {

class Action;
class Node;

// Owns running actions and retains their targets until the actions end.
class ActionManager {
  public:
    ActionManager();
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    // Starts the action on the target. It advances from the frame after this one.
    void addAction(Action* action, Node* target);
    // Stops every action of the target; their pending effects never happen.
    void removeAllActionsFromTarget(Node* target);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    // Number of running actions of all targets.
    std::size_t runningActionCount() const;
    // Number of the actions on stage that will end by themselves (not repeated forever):
    // zero once every slide, pop and fade has come to rest.
    std::size_t endingActionCount() const;

    // Steps every action whose target is on stage and not paused.
    void update(float dt);
    // True when update() would step an action or release a finished one.
    bool hasWork() const;

  private:
    struct Entry {
        RefPtr<Action> action;
        RefPtr<Node> target;
        uint64_t startedInFrame = 0;
        bool dead = false;
    };
    void kill(Entry& entry);
    void sweep();

    std::vector<Entry> entries_;
    std::vector<Entry> graveyard_;
    uint64_t frame_ = 0;
    bool updating_ = false;
    bool needsSweep_ = false;
};

}  // namespace engine
