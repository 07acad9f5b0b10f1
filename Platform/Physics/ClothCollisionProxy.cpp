// Two-way cloth's collision copy: a kinematic triangle mesh over the particles that rigid bodies rest on.
#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>
#include <BulletSoftBody/btSoftBody.h>

#include "Platform/Physics/PhysicsCloth.h"
#include "Platform/Physics/PhysicsScene.h"
#include "Platform/Physics/PhysicsSDK.h"

namespace physics
{
void Cloth::UpdateCollisionProxy(bool wanted)
{
    btDiscreteDynamicsWorld* world = m_Scene->GetBulletWorld();
    if (!wanted && m_Proxy != nullptr)
    {
        world->removeRigidBody(m_Proxy);
        m_Body->m_collisionDisabledObjects.remove(m_Proxy);
        Delete(m_Proxy);
        Delete(m_ProxyShape);
        Delete(m_ProxyArrays);
        Free(m_ProxyPoints);
        Free(m_ProxyTriangles);
        m_Proxy = nullptr;
        m_ProxyShape = nullptr;
        m_ProxyArrays = nullptr;
        m_ProxyPoints = nullptr;
        m_ProxyTriangles = nullptr;
    }
    if (!wanted || m_Proxy != nullptr || m_Body->m_faces.size() == 0)
        return;
    const int nodes = m_Body->m_nodes.size();
    const int faces = m_Body->m_faces.size();
    m_ProxyPoints = static_cast<float*>(Allocate(sizeof(float) * 3 * size_t(nodes)));
    m_ProxyTriangles = static_cast<uint16_t*>(Allocate(sizeof(uint16_t) * 3 * size_t(faces)));
    const btSoftBody::Node* first = &m_Body->m_nodes[0];
    for (int f = 0; f < faces; f++)
        for (int k = 0; k < 3; k++)
            m_ProxyTriangles[3 * f + k] = uint16_t(m_Body->m_faces[f].m_n[k] - first);
    for (int i = 0; i < nodes; i++)
        for (int k = 0; k < 3; k++)
            m_ProxyPoints[3 * i + k] = float(m_Body->m_nodes[i].m_x[k]);
    btIndexedMesh part;
    part.m_numTriangles = faces;
    part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(m_ProxyTriangles);
    part.m_triangleIndexStride = 6;
    part.m_numVertices = nodes;
    part.m_vertexBase = reinterpret_cast<const unsigned char*>(m_ProxyPoints);
    part.m_vertexStride = 12;
    part.m_indexType = PHY_SHORT;
    part.m_vertexType = PHY_FLOAT;
    m_ProxyArrays = New<btTriangleIndexVertexArray>();
    m_ProxyArrays->addIndexedMesh(part, PHY_SHORT);
    m_ProxyShape = New<btBvhTriangleMeshShape>(m_ProxyArrays, true, true);
    m_ProxyShape->setMargin(m_Thickness);
    btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, m_ProxyShape);
    info.m_friction = m_Friction;
    m_Proxy = New<btRigidBody>(info);
    m_Proxy->setCollisionFlags(m_Proxy->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    m_Proxy->setActivationState(DISABLE_DEACTIVATION);
    world->addRigidBody(m_Proxy);
    m_Body->m_collisionDisabledObjects.push_back(m_Proxy);
}

void Cloth::MoveCollisionProxy()
{
    if (m_Proxy == nullptr)
        return;
    btVector3 min(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), max = -min;
    for (int i = 0; i < m_Body->m_nodes.size(); i++)
    {
        const btVector3& x = m_Body->m_nodes[i].m_x;
        for (int k = 0; k < 3; k++)
            m_ProxyPoints[3 * i + k] = float(x[k]);
        min.setMin(x);
        max.setMax(x);
    }
    const btVector3 slack(m_Thickness, m_Thickness, m_Thickness);
    m_ProxyShape->refitTree(min - slack, max + slack);
    m_Scene->GetBulletWorld()->updateSingleAabb(m_Proxy);
}
} // namespace physics
