#pragma once

#include "engine/core/PerRun.h"
#include "engine/reactive/Observable.h"

/// Messages between parts that do not know each other, told apart by their type. Synchronous and re-entrant.
namespace Engine::Broker {

template <class Message>
void Publish(const Message& message) {
    PerRun<Subject<Message>>().Emit(message);
}

template <class Message>
Observable<Message> Receive() {
    return PerRun<Subject<Message>>();
}

}  // namespace Engine::Broker
