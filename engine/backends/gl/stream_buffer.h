// A GL buffer that a frame's draws append to: its storage is specified once per frame
// (orphaned, so the driver never waits for or queues copies of the last frame's data) and
// grows only when a frame needs more than any frame before.
#pragma once

#include <cstddef>

namespace engine::gl {

// Needs a current GL ES 2 context from create() until destruction.
class StreamBuffer {
  public:
    StreamBuffer() = default;
    ~StreamBuffer();
    StreamBuffer(const StreamBuffer&) = delete;
    StreamBuffer& operator=(const StreamBuffer&) = delete;

    // Makes the buffer for the target (GL_ARRAY_BUFFER or GL_ELEMENT_ARRAY_BUFFER).
    void create(unsigned target, std::size_t initialBytes);
    // The next frame writes from the start of fresh storage.
    void beginFrame();
    // Binds the buffer, copies the bytes in after the frame's earlier ones and returns their
    // offset. Storage full: fresh storage of twice the size, from the start.
    std::size_t append(const void* bytes, std::size_t size);
    // Times the storage was specified since creation (one per frame, more only when growing).
    std::size_t specifications() const { return specifications_; }
    std::size_t capacity() const { return capacity_; }

  private:
    void specify();

    unsigned target_ = 0;
    unsigned id_ = 0;
    std::size_t capacity_ = 0;
    std::size_t used_ = 0;
    bool fresh_ = false;
    std::size_t specifications_ = 0;
};

}  // namespace engine::gl
