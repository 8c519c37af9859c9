/*
 * Numbers objects from 1 and, on destruction, turns outstanding Refs null.
 */
#include "engine/core/Object.h"

namespace engine {
namespace {
std::uint64_t g_nextId = 1;
}
Object::Object() : id_(g_nextId++), token_(std::make_shared<LifeToken>()) {}
Object::~Object() { token_->alive = false; }
}  // namespace engine
