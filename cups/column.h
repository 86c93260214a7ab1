// The stream of drink between the pot, the source cup and the target cup.
#pragma once

#include <string>

#include "engine/base/color.h"
#include "engine/scene/node.h"
#include "engine/sprites/sprite.h"

namespace zubrel {

// A plain node whose one child, the stream, hangs down from it; the stream frames are 720
// tall and white, tinted with the drink's colour.
class Column : public engine::Node {
  public:
    // A stream of the drink's colour (alpha as its opacity). Null when a frame is missing.
    static Column* create(engine::Color4B color);
    using engine::Node::init;
    bool init(engine::Color4B color);

    // Stops the stream and hides it.
    void standBy();
    // Plays the stream's start once; returns its length, 0.2 s.
    float playAnimStart();
    // Loops the flowing stream, stretched to `length`.
    void playAnimFilling(float length);
    // Plays the stream's end while its top drops to 145 over `surface`, then hides it;
    // returns its length, 0.2 s.
    float playAnimEnd(float surface);
    // The start, for a pour into the goblet; returns 0.2 s.
    float playCupTriangleGobletAnimStart();
    // The flowing stream at height `y`, stretched to `length`, for the goblet.
    void playCupTriangleGobletAnimFilling(float length, float y);
    // The end at height `y` for the goblet, then hidden; returns 0.2 s.
    float playCupTriangleGobletAnimEnd(float y);

    // The stream sprite.
    engine::Sprite* getStream() const { return stream_; }
    // The length last set by a filling animation.
    float getLength() const { return length_; }

  private:
    // Stops the stream's actions and shows it.
    void restart();
    // Plays the end frames with a 0.2 s move to height `y`, then hides the stream.
    float playEnd(float y);

    engine::Color4B color_;
    engine::Sprite* stream_ = nullptr;
    float length_ = 0;
};

}  // namespace zubrel
