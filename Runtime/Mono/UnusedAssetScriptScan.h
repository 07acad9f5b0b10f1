#pragma once
// The unused-asset collection's view of the managed heap: the reachability walk from the static fields
// and from script behaviours' managed instances, reporting the engine objects whose wrappers it reaches.
// Script behaviours' script assets and unload handlers are left to the behaviours' own class.

// Fills the collection's scripting slots (done by StartScripting).
void InstallUnusedAssetScriptScan();
