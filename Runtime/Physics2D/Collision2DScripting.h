#pragma once
// The script side of a 2D collision message: a pair record becomes a Collision2D with its ContactPoint2D
// entries, seen from the receiving collider's side.
struct Collision2DRecord;
struct ScriptingEngineObject;

// A new Collision2D, or null when the script classes are missing. The object stays held here until the next
// conversion or ReleaseConvertedCollision2D, so the caller may take its own reference first.
ScriptingEngineObject* ConvertCollision2DRecordToScripting(const Collision2DRecord* record);
void ReleaseConvertedCollision2D();
