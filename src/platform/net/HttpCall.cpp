/*
 * Reads the shared request state for the game, with empty values when there is none, and cancels
 * by setting a flag.
 */
#include "platform/net/HttpCall.h"

#include "platform/net/HttpCallState.h"

HttpCall& HttpCall::operator=(HttpCall&& other) noexcept {
  if (this != &other) {
    Cancel();
    m_state = std::move(other.m_state);
  }
  return *this;
}

HttpCall::~HttpCall() { Cancel(); }

bool HttpCall::isDone() const { return m_state && m_state->delivered; }

const HttpResponse& HttpCall::response() const {
  static const HttpResponse none;
  // Before delivery the worker may still be writing `result`, so callers get the shared empty one.
  return isDone() ? m_state->result : none;
}

size_t HttpCall::receivedBytes() const { return m_state ? m_state->received.load() : 0; }
size_t HttpCall::expectedBytes() const { return m_state ? m_state->expected.load() : 0; }

void HttpCall::Cancel() {
  if (m_state && !m_state->delivered) m_state->cancelled = true;
}
