// Tearing of cloth and of its tearable attachments.
#include <BulletSoftBody/btSoftBody.h>

#include <algorithm>
#include <cstring>

#include "Platform/Physics/PhysicsCloth.h"
#include "Platform/Physics/PhysicsCooking.h"
#include "Platform/Physics/PhysicsScene.h"
#include "Platform/Physics/PhysicsSDK.h"

namespace physics
{
void Cloth::TearAttachments()
{
    bool any = false;
    for (uint32_t i = 0; i < m_AttachmentCount && !any; i++)
        any = m_Attachments[i].tearable;
    if (!any)
        return;
    for (uint32_t i = 0; i < m_AttachmentCount; i++)
    {
        Attachment& attachment = m_Attachments[i];
        const btSoftBody::Node* held = &m_Body->m_nodes[attachment.node];
        for (int l = 0; attachment.tearable && attachment.shape != nullptr && l < m_Body->m_links.size(); l++)
        {
            const btSoftBody::Link& link = m_Body->m_links[l];
            if (link.m_material != m_Body->m_materials[0] || (link.m_n[0] != held && link.m_n[1] != held))
                continue;
            if (link.m_rl > 0.0f && (link.m_n[1]->m_x - link.m_n[0]->m_x).length() > m_AttachmentTearFactor * link.m_rl)
                attachment.shape = nullptr;
        }
    }
    DropMarkedAttachments();
}

void Cloth::Tear()
{
    if ((m_Flags & kClothTearable) == 0)
        return;
    const uint32_t capacity = std::min<uint32_t>(m_Buffers.maxVertices, kMaxCookedVertices);
    const int links = m_Body->m_links.size();
    bool tore = false;
    for (int l = 0; l < links; l++)
    {
        const btSoftBody::Link& link = m_Body->m_links[l];
        if (link.m_material != m_Body->m_materials[0]) // bending links do not tear
            continue;
        const btScalar rest = link.m_rl;
        if (!(rest > 0.0f) || (link.m_n[1]->m_x - link.m_n[0]->m_x).length() <= m_TearFactor * rest)
            continue;
        if (uint32_t(m_Body->m_nodes.size()) >= capacity)
        {
            // Once per cloth: a full cloth stays stretched every step after.
            if (!m_TearRefusalReported)
                m_Scene->getSDK().reportError(kInvalidOperation, "Could not tear cloth; buffer full!");
            m_TearRefusalReported = true;
            break;
        }
        const int a = int(link.m_n[0] - &m_Body->m_nodes[0]);
        const int b = int(link.m_n[1] - &m_Body->m_nodes[0]);
        const bool torn = m_Body->m_nodes[a].m_im > 0.0f ? SplitParticle(a, b) : SplitParticle(b, a);
        tore = tore || torn;
    }
    if (tore)
        m_Body->updateLinkConstants();
    if (tore && m_Proxy != nullptr)
    {
        UpdateCollisionProxy(false);
        UpdateCollisionProxy(true);
    }
}

bool Cloth::SplitParticle(int particle, int other)
{
    btSoftBody& body = *m_Body;
    if (body.m_nodes[particle].m_im <= 0.0f)
        return false;
    const btVector3 origin = body.m_nodes[particle].m_x;
    btVector3 direction = body.m_nodes[other].m_x - origin;
    if (direction.length2() <= 0.0f)
        return false;
    direction.normalize();
    // The faces around the particle on the far side of the plane across the link go to the new particle.
    int far = 0, near = 0;
    for (int f = 0; f < body.m_faces.size(); f++)
    {
        const btSoftBody::Face& face = body.m_faces[f];
        if (face.m_n[0] != &body.m_nodes[particle] && face.m_n[1] != &body.m_nodes[particle] &&
            face.m_n[2] != &body.m_nodes[particle])
            continue;
        const btVector3 centre = (face.m_n[0]->m_x + face.m_n[1]->m_x + face.m_n[2]->m_x) / 3.0f;
        ((centre - origin).dot(direction) > 0.0f ? far : near)++;
    }
    if (far == 0 || near == 0)
        return false;
    const int count = body.m_nodes.size();
    const btScalar mass = btScalar(0.5f) / body.m_nodes[particle].m_im;
    body.appendNode(origin, mass); // may move the particles: only indices are kept across it
    body.setMass(particle, mass);
    btSoftBody::Node& split = body.m_nodes[count];
    const btSoftBody::Node& source = body.m_nodes[particle];
    split.m_q = source.m_q;
    split.m_v = source.m_v;
    split.m_n = source.m_n;
    btSoftBody::Node* from = &body.m_nodes[particle];
    for (int f = 0; f < body.m_faces.size(); f++)
    {
        btSoftBody::Face& face = body.m_faces[f];
        const btVector3 centre = (face.m_n[0]->m_x + face.m_n[1]->m_x + face.m_n[2]->m_x) / 3.0f;
        if ((centre - origin).dot(direction) <= 0.0f)
            continue;
        for (btSoftBody::Node*& corner : face.m_n)
            if (corner == from)
                corner = &split;
    }
    for (int l = 0; l < body.m_links.size(); l++)
    {
        btSoftBody::Link& link = body.m_links[l];
        for (int k = 0; k < 2; k++)
            if (link.m_n[k] == from && (link.m_n[1 - k]->m_x - origin).dot(direction) > 0.0f)
                link.m_n[k] = &split;
    }
    float* masses = static_cast<float*>(Allocate(sizeof(float) * size_t(count + 1)));
    uint16_t* parents = static_cast<uint16_t*>(Allocate(sizeof(uint16_t) * size_t(count + 1)));
    memcpy(masses, m_InverseMasses, sizeof(float) * size_t(count));
    memcpy(parents, m_Parents, sizeof(uint16_t) * size_t(count));
    masses[particle] = masses[count] = float(body.m_nodes[particle].m_im);
    parents[count] = uint16_t(particle);
    Free(m_InverseMasses);
    Free(m_Parents);
    m_InverseMasses = masses;
    m_Parents = parents;
    return true;
}
} // namespace physics
