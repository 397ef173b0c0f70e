#include "forms/EntryGridHooks.h"

namespace {
EntryGridHooks* registeredHooks = nullptr;
}

EntryGridHooks* EntryGridHooks::Registered() { return registeredHooks; }

void EntryGridHooks::Register(EntryGridHooks* hooks) { registeredHooks = hooks; }
