#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "EngineFixture.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/TextureCache.h"

// A headless engine with the render system and a main camera at the origin
// on a black background; art for a test is registered from inline SVG.
class RenderTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    GameObject* camObj = GameObject::Create("Main Camera");
    camObj->tag = "MainCamera";
    camObj->transform()->SetLocalPosition({0, 0, -10});
    camera = camObj->AddComponent<Camera>();
    camera->backgroundColor = Color::Black();
  }
  void Configure(EngineOptions& o) override { configure(o); }
  void BeforeInit(Engine& e) override { RenderSystem::Install(e); }
  virtual void configure(EngineOptions&) {}

  // The colour at output pixel (x, y), top-left origin, of the frame just drawn.
  SDL_Color Pixel(int x, int y) {
    Uint32 p = 0;
    SDL_Rect r = {x, y, 1, 1};
    SDL_RenderReadPixels(engine->window().sdlRenderer(), &r, SDL_PIXELFORMAT_RGBA32, &p, 4);
    SDL_Color c;
    std::memcpy(&c, &p, 4);
    return c;
  }
  static std::string SolidSvg(const char* hex, int w = 100, int h = 100) {
    return "<svg xmlns='http://www.w3.org/2000/svg' width='" + std::to_string(w) + "' height='" + std::to_string(h) +
           "'><rect x='0' y='0' width='" + std::to_string(w) + "' height='" + std::to_string(h) + "' fill='" + hex +
           "'/></svg>";
  }

  Camera* camera = nullptr;
};

inline bool Near(SDL_Color c, int r, int g, int b, int tol = 8) {
  return std::abs(c.r - r) <= tol && std::abs(c.g - g) <= tol && std::abs(c.b - b) <= tol;
}
