#include "engine/backends/gl/stream_buffer.h"

#include <GLES2/gl2.h>

#include <algorithm>

namespace engine::gl {

namespace {

// Offsets stay aligned for every attribute type and for 16-bit indices.
constexpr std::size_t kAlignment = 4;

}  // namespace

StreamBuffer::~StreamBuffer() {
    if (id_) {
        glDeleteBuffers(1, &id_);
    }
}

void StreamBuffer::create(unsigned target, std::size_t initialBytes) {
    target_ = target;
    capacity_ = initialBytes;
    glGenBuffers(1, &id_);
    used_ = 0;
    fresh_ = false;
}

void StreamBuffer::beginFrame() {
    used_ = 0;
    fresh_ = false;
}

void StreamBuffer::specify() {
    glBufferData(target_, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
    ++specifications_;
    fresh_ = true;
}

std::size_t StreamBuffer::append(const void* bytes, std::size_t size) {
    glBindBuffer(target_, id_);
    const std::size_t offset = (used_ + kAlignment - 1) / kAlignment * kAlignment;
    if (offset + size > capacity_) {
        // Room for all this frame has written so far, so the next frames fit in one storage.
        capacity_ = std::max(capacity_ * 2, fresh_ ? offset + size : size);
        specify();
        glBufferSubData(target_, 0, static_cast<GLsizeiptr>(size), bytes);
        used_ = size;
        return 0;
    }
    if (!fresh_) {
        specify();
    }
    glBufferSubData(target_, static_cast<GLintptr>(offset), static_cast<GLsizeiptr>(size), bytes);
    used_ = offset + size;
    return offset;
}

}  // namespace engine::gl
