/*
 * Keeps the most recently constructed application and the requested surface attributes in
 * file-level state.
 */
#include "engine/Application.h"

namespace engine {
namespace {

Application* current = nullptr;
GLContextAttrs contextAttrs;

} // namespace

Application::Application() { current = this; }

Application::~Application() {
    // A newer instance may hold the slot and must keep it.
    if (current == this) current = nullptr;
}

Application* Application::getInstance() { return current; }

void Application::setGLContextAttrs(const GLContextAttrs& attrs) { contextAttrs = attrs; }

const GLContextAttrs& Application::getGLContextAttrs() { return contextAttrs; }

} // namespace engine
