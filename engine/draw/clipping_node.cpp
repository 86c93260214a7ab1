/*
 * Draws a node's children through a mask shaped by a second node, the stencil. The stencil is held
 * apart from the children, so lifecycle calls are forwarded to it by hand: after the node itself
 * on entering, before it on leaving and cleanup. Drawing visits it first, between the calls that
 * record the mask.
 */
#include "engine/draw/clipping_node.h"

#include "engine/render/renderer.h"

namespace engine {

ClippingNode* ClippingNode::create() {
    return engine::create<ClippingNode>();
}

ClippingNode* ClippingNode::create(Node* stencil) {
    return engine::create<ClippingNode>(stencil);
}

ClippingNode::ClippingNode() = default;

bool ClippingNode::init() {
    return Node::init();
}

bool ClippingNode::init(Node* stencil) {
    setStencil(stencil);
    return Node::init();
}

void ClippingNode::setStencil(Node* stencil) {
    // Without this test, setting the same stencil again would make it leave and re-enter the
    // stage.
    if (stencil_.get() == stencil) {
        return;
    }
    // The stencil lives on stage with its clipping node, so its own actions and timers run.
    if (stencil_ && stencil_->isRunning()) {
        stencil_->onExitTransitionDidStart();
        stencil_->onExit();
    }
    // May drop the last reference to the old stencil, so its exit calls have to come first.
    stencil_ = stencil;
    if (stencil_ && isRunning()) {
        stencil_->onEnter();
        stencil_->onEnterTransitionDidFinish();
    }
}

void ClippingNode::onEnter() {
    Node::onEnter();
    if (stencil_) {
        stencil_->onEnter();
    }
}

void ClippingNode::onEnterTransitionDidFinish() {
    Node::onEnterTransitionDidFinish();
    if (stencil_) {
        stencil_->onEnterTransitionDidFinish();
    }
}

void ClippingNode::onExitTransitionDidStart() {
    if (stencil_) {
        stencil_->onExitTransitionDidStart();
    }
    Node::onExitTransitionDidStart();
}

void ClippingNode::onExit() {
    if (stencil_) {
        stencil_->onExit();
    }
    Node::onExit();
}

void ClippingNode::cleanup() {
    if (stencil_) {
        stencil_->cleanup();
    }
    Node::cleanup();
}

void ClippingNode::visit(Renderer& renderer, const AffineTransform& parentTransform) {
    if (!isVisible()) {
        return;
    }
    if (!stencil_ || !stencil_->isVisible()) {
        // An empty mask hides everything, so only the inverted clip shows its children.
        if (inverted_) {
            Node::visit(renderer, parentTransform);
        }
        return;
    }
    // The stencil is placed in this node's own space and moves with it, while Node::visit below is
    // given the parent's transform.
    const AffineTransform transform = parentTransform.after(nodeToParentTransform());
    renderer.beginStencilMask(alphaThreshold_, inverted_);
    stencil_->visit(renderer, transform);
    renderer.endStencilMask();
    Node::visit(renderer, parentTransform);
    // Ends the clip after the children, so that nodes drawn later are not masked. The early
    // returns above come before the mask begins, which keeps begin and pop paired.
    renderer.popStencil();
}

}  // namespace engine
