/*
 * Each physics step sends a fresh request per live target, so displacement adds up while one
 * rests.
 */
#include "framework/mechanics/paint/mesh_modifier.h"

void MeshModifier::FixedUpdate() {
    DentAtTargets();
}
