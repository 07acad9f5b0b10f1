#include "Runtime/Objects/MessageIdentifiers.h"

namespace
{
typedef MessageIdentifier M;
} // namespace

MessageIdentifier kOnTriggerEnter("OnTriggerEnter", M::kSendToScripts, 56 /* Collider */);
MessageIdentifier kOnTriggerExit("OnTriggerExit", M::kSendToScripts, 56 /* Collider */);
MessageIdentifier kOnTriggerStay("OnTriggerStay", M::kSendToScripts, 56 /* Collider */);
MessageIdentifier kOnCollisionEnter("OnCollisionEnter", M::kSendToScripts, M::kCollisionParameter);
MessageIdentifier kOnCollisionExit("OnCollisionExit", M::kSendToScripts, M::kCollisionParameter);
MessageIdentifier kOnCollisionStay("OnCollisionStay", M::kSendToScripts, M::kCollisionParameter);
MessageIdentifier kOnCollisionEnter2D("OnCollisionEnter2D", M::kSendToScripts, M::kCollision2DParameter);
MessageIdentifier kOnCollisionExit2D("OnCollisionExit2D", M::kSendToScripts, M::kCollision2DParameter);
MessageIdentifier kOnCollisionStay2D("OnCollisionStay2D", M::kSendToScripts, M::kCollision2DParameter);
MessageIdentifier kOnTriggerEnter2D("OnTriggerEnter2D", M::kSendToScripts, 53 /* Collider2D */);
MessageIdentifier kOnTriggerExit2D("OnTriggerExit2D", M::kSendToScripts, 53 /* Collider2D */);
MessageIdentifier kOnTriggerStay2D("OnTriggerStay2D", M::kSendToScripts, 53 /* Collider2D */);
MessageIdentifier kOnJointBreak("OnJointBreak", M::kSendToScripts, M::kFloatParameter);
MessageIdentifier kOnTransformChanged("OnTransformChanged", M::kNoOptions, M::kIntParameter);
MessageIdentifier kOnBeforeTransformParentChanged("OnBeforeTransformParentChanged", M::kSendToScripts, 0);
MessageIdentifier kOnTransformParentChanged("OnTransformParentChanged", M::kSendToScripts, 0);
MessageIdentifier kOnTransformChildrenChanged("OnTransformChildrenChanged", M::kSendToScripts, 0);
MessageIdentifier kOnParticleCollision("OnParticleCollision", M::kSendToScripts, 1 /* GameObject */);
MessageIdentifier kOnDidModifyMeshValidity("OnDidModifyMeshValidity", M::kNoOptions, 0);
MessageIdentifier kOnDidModifyMeshDelete("OnDidModifyMeshDelete", M::kNoOptions, 43 /* Mesh */);
MessageIdentifier kOnDidModifyMeshBounds("OnDidModifyMeshBounds", M::kNoOptions, 0);
MessageIdentifier kOnDidModifyMesh("OnDidModifyMesh", M::kNoOptions, 0);
MessageIdentifier kOnLayersChanged("OnLayersChanged", M::kNoOptions, 0);
MessageIdentifier kOnDestroyedComponent("OnDestroyedComponent", M::kExcludeFromTable, 0);
MessageIdentifier kOnDidAddComponent("OnDidAddComponent", M::kNoOptions, 2 /* Component */);
MessageIdentifier kOnBecameVisible("OnBecameVisible", M::kSendToScripts, 0);
MessageIdentifier kOnBecameInvisible("OnBecameInvisible", M::kSendToScripts, 0);
MessageIdentifier kOnWillRenderObject("OnWillRenderObject", M::kSendToScripts | M::kDontCallScripts, 0);
MessageIdentifier kOnPreCull("OnPreCull", M::kSendToScripts | M::kDontCallScripts, 0);
MessageIdentifier kOnPostRender("OnPostRender", M::kSendToScripts | M::kDontCallScripts, 0);
MessageIdentifier kOnPreRender("OnPreRender", M::kSendToScripts | M::kDontCallScripts, 0);
MessageIdentifier kOnControllerColliderHit("OnControllerColliderHit", M::kSendToScripts, M::kScriptObjectParameter);
MessageIdentifier kOnAnimatorMove("OnAnimatorMove", M::kSendToScripts | M::kDontCallScripts, 0);
MessageIdentifier kOnAnimatorMoveBuiltin("OnAnimatorMoveBuiltin", M::kNoOptions, M::kRootMotionParameter);
MessageIdentifier kOnAnimatorIK("OnAnimatorIK", M::kSendToScripts | M::kDontCallScripts, M::kIntParameter);
MessageIdentifier kForceRecreateCollider("ForceRecreateCollider", M::kNoOptions, 0);
MessageIdentifier kRecreateRigidBodyDependencies2D("RecreateRigidBodyDependencies2D", M::kNoOptions, 50 /* Rigidbody2D */);
MessageIdentifier kOnServerInitialized("OnServerInitialized", M::kSendToScripts, M::kIntParameter, "NetworkPlayer");
MessageIdentifier kOnPlayerConnected("OnPlayerConnected", M::kSendToScripts, M::kIntParameter, "NetworkPlayer");
MessageIdentifier kOnConnectedToServer("OnConnectedToServer", M::kSendToScripts, 0);
MessageIdentifier kOnPlayerDisconnected("OnPlayerDisconnected", M::kSendToScripts, M::kIntParameter, "NetworkPlayer");
MessageIdentifier kOnDisconnectedFromServer("OnDisconnectedFromServer", M::kSendToScripts, M::kIntParameter, "NetworkDisconnection");
MessageIdentifier kOnFailedToConnect("OnFailedToConnect", M::kSendToScripts, M::kIntParameter, "NetworkConnectionError");
MessageIdentifier kOnFailedToConnectToMasterServer("OnFailedToConnectToMasterServer", M::kSendToScripts, M::kIntParameter, "NetworkConnectionError");
MessageIdentifier kOnDisconnectedFromMasterServer("OnDisconnectedFromMasterServer", M::kSendToScripts, M::kIntParameter, "NetworkDisconnection");
MessageIdentifier kOnMasterServerEvent("OnMasterServerEvent", M::kSendToScripts, M::kIntParameter, "MasterServerEvent");
MessageIdentifier kOnLevelWasLoaded("OnLevelWasLoaded", M::kSendToScripts, M::kIntParameter);
MessageIdentifier kOnApplicationPause("OnApplicationPause", M::kSendToScripts, M::kBoolParameter);
MessageIdentifier kOnApplicationFocus("OnApplicationFocus", M::kSendToScripts, M::kBoolParameter);
MessageIdentifier kOnApplicationQuit("OnApplicationQuit", M::kSendToScripts, 0);
MessageIdentifier kOnTerrainChanged("OnTerrainChanged", M::kSendToScripts, M::kIntParameter, "TerrainChangedFlags");
MessageIdentifier kSetLightmapIndex("SetLightmapIndex", M::kSendToScripts, M::kIntParameter);
MessageIdentifier kShiftLightmapIndex("ShiftLightmapIndex", M::kSendToScripts, M::kIntParameter);
MessageIdentifier kOnDidModifyAnimatorController("OnDidModifyAnimatorController", M::kNoOptions, 0);
MessageIdentifier kOnDidModifyMotion("OnDidModifyMotion", M::kNoOptions, 0);
MessageIdentifier kOnDidVelocityChange("OnDidVelocityChange", M::kDontCallScripts, M::kVectorParameter);
MessageIdentifier kOnDidModifyAvatar("OnDidModifyAvatar", M::kNoOptions, 0);
MessageIdentifier kOnRectTransformRemoved("OnRectTransformRemoved", M::kSendToScripts, 0);
MessageIdentifier kOnRectTransformDimensionsChange("OnRectTransformDimensionsChange", M::kSendToScripts, 0);
MessageIdentifier kOnCanvasGroupChanged("OnCanvasGroupChanged", M::kSendToScripts, 0);
MessageIdentifier kOnCanvasHierarchyChanged("OnCanvasHierarchyChanged", M::kSendToScripts, 0);
