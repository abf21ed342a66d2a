#!/usr/bin/env bash
# Checks the includes of Engine/ against the layers the README describes, and fails listing each
# offending file:line with the rule it breaks.
#   1. Only Engine/platform/ includes the toolkit headers: FLTK (FL/), Xlib (X11/), GLX (GL/glx*),
#      EGL (EGL/) and the physics library (btBulletDynamicsCommon.h, Bullet*/, LinearMath/, bt*.h).
#   2. A file includes only its own layer or lower ones. From lowest to highest:
#        platform <- runtime <- mesh <- model <- physics <- scene <- render <- editor
#      A subfolder belongs to the layer of its top folder (model/bones is model).
# The exceptions below are the places where the engine's design makes a lower layer reach a higher
# one. Each names the including file, the included header (both relative to Engine/, shell patterns)
# and why. An exception that no longer matches any include fails the check too, so the list stays
# true. Tests, benchmarks and fuzz targets are not checked.
# Usage: bash tools/check_layers.sh [engine folder]   (default: Engine next to tools/)
set -uo pipefail

LAYERS=(platform runtime mesh model physics scene render editor)

# including file | included header | reason
EXCEPTIONS=(
    "runtime/shell/startup_engine.cpp|*|start-up initialises every subsystem, in its order"
    "runtime/shell/startup_init.cpp|render/*|start-up sets up the GL view and installs the frame drawing as a timed task"
    "runtime/shell/shell_screen.cpp|render/*|resizing and full screen redo the projections and redraw the frame"
    "runtime/loop/game_loop.cpp|*|one pass of the game loop drives every subsystem"
    "runtime/loop/idle.cpp|scene/sound/sound_emitters.h|the pause silences every sound emitter until the next game-loop pass"
    "runtime/loop/idle.cpp|render/movie_capture.h|the idle handler gives the movie capture its tick before the timed tasks"
    "runtime/lua/lua_state.cpp|editor/command_table.h|building the Lua state registers the editor command API"
    "runtime/lua/script_*.cpp|*|the game-script API is the scripts' way into every subsystem"
    "render/frame_draw.cpp|editor/*|the frame sets up the editor's 2D views and draws its overlays"
    "render/frame_screen.cpp|editor/editor_globals.h|the frame draws the editor's tooltip and hides it while the 3D controller is grabbed"
    "render/material_draw.cpp|editor/editor_globals.h|level shaders are off while an editor mesh tool is chosen"
    "scene/level_script.cpp|render/render_globals.h|the level script writes the scene settings, which the renderer keeps"
    "scene/scene_clear.cpp|render/*|the scene clear frees what every subsystem owns, the renderer's level arrays and skybox included"
    "physics/contacts.cpp|scene/*|a contact is filtered and delivered by the entities and objects its bodies belong to"
    "physics/object_body.cpp|scene/*|an object's body is made from its object record and moves it"
    "physics/particle_body.cpp|scene/particles/particle_records.h|a particle's body is made from its particle and system records and moves the particle"
    "scene/groups/group_pick.cpp|editor/editor_globals.h|picking skips the lights while the editor hides them"
    "physics/pick_steps.cpp|scene/scene_globals.h|the player box counts in a pick only while an object is selected"
    "physics/picking.cpp|scene/scene_globals.h|a pick tests the placed objects by their bone boxes and reports the one hit"
    "physics/space_go.cpp|scene/human.h|an object is moved in its own frame by its rotation and position"
    "physics/ragdoll.cpp|scene/human.h|bone bodies are built in the owner object's frame and stand it up when written back"
    "physics/vehicle.cpp|scene/human.h|a vehicle's chassis is its object's body, and the object's model gives the tyres"
    "physics/ellipsoid_sweep.cpp|scene/scene_globals.h|a swept object or the player stops at the other placed objects"
    "mesh/mesh_primitives.cpp|model/bones/bone_level.h|level bones hang on mesh vertices: removing a joint vertex removes its bone"
    "mesh/mesh_magic_catch.cpp|physics/segment_*.h|pulling vertices onto the surface aims with the level's segment test"
    "mesh/mesh_undo.*|scene/*|an undo snapshot holds the level paths with the mesh"
    "mesh/formats/*|model/*|mesh files bring the level's materials and textures, which the model subsystem keeps"
    "mesh/formats/text_model_*.cpp|scene/*|a text model file carries the level paths with the mesh"
    "mesh/formats/text_model_import.cpp|render/level_rebuild.h|importing a text model file ends with the level rebuild"
    "mesh/mesh_terrain.cpp|model/*|the terrain takes its heights from a loaded texture and carries it in a new level material"
    "mesh/formats/meshwork_read.cpp|render/level_rebuild.h|a meshwork import ends with the rebuild of the level"
    "model/model_records.h|scene/path_records.h|every model carries its own paths"
    "model/*|scene/human.h|a model is posed in its owner object's frame, and root motion moves the owner"
    "model/*|scene/scene_globals.h|a model finds its owner among the placed objects, and the idle pass poses every object"
    "model/animation/animation_player.cpp|physics/*|root motion sets the owner's body velocity and wakes it in the world"
    "model/model_dispose.cpp|physics/*|ragdoll bodies hang on a model's bones: freeing the model destroys them in the world"
    "model/animation/animation_player.cpp|render/object_order.h|the game's model update picks the levels of detail once the bones have moved"
    "model/bones/bone_posing.cpp|scene/particles/particle_records.h|a particle system's model is posed at the particle being drawn"
    "model/bones/bone_posing.cpp|render/view_setup.h|posing an object's bones leaves the camera modelview loaded, as the frame expects"
)

cd "$(dirname "$0")/.." || exit 2
engine=${1:-Engine}

layer_rank() {
    local i
    for i in "${!LAYERS[@]}"; do
        if [ "${LAYERS[$i]}" = "$1" ]; then echo "$i"; return; fi
    done
    echo -1
}

declare -A rank
for l in "${LAYERS[@]}"; do rank[$l]=$(layer_rank "$l"); done
declare -A used

failed=0
report() { echo "$1: $2"; failed=1; }

# file<TAB>line<TAB>included path, for every #include of a source or header under the engine
includes=$(find "$engine" -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.hpp' \) -print0 | sort -z |
    xargs -0 awk '
        /^[ \t]*#[ \t]*include[ \t]*[<"]/ {
            path = $0
            sub(/^[ \t]*#[ \t]*include[ \t]*[<"]/, "", path)
            sub(/[>"].*$/, "", path)
            printf "%s\t%d\t%s\n", FILENAME, FNR, path
        }')

while IFS=$'\t' read -r file line inc; do
    [ -n "$file" ] || continue
    rel=${file#"$engine"/}
    top=${rel%%/*}
    case $inc in
        FL/* | X11/* | GL/glx* | EGL/* | btBulletDynamicsCommon.h | Bullet*/* | LinearMath/* | bt*.h)
            if [ "$top" != platform ]; then
                report "$file:$line" "includes <$inc>: only Engine/platform/ includes FLTK, Xlib, GLX, EGL or the physics library"
            fi
            continue ;;
    esac
    to=${inc%%/*}
    [ "$to" != "$inc" ] || continue
    from_rank=${rank[$top]:-}
    to_rank=${rank[$to]:-}
    [ -n "$from_rank" ] && [ -n "$to_rank" ] || continue
    [ "$to_rank" -gt "$from_rank" ] || continue
    excepted=
    for e in "${!EXCEPTIONS[@]}"; do
        IFS='|' read -r src hdr _ <<< "${EXCEPTIONS[$e]}"
        # shellcheck disable=SC2053  # the exceptions are patterns
        if [[ $rel == $src && $inc == $hdr ]]; then excepted=1; used[$e]=1; break; fi
    done
    [ -n "$excepted" ] && continue
    report "$file:$line" "$top includes \"$inc\" of the higher layer $to"
done <<< "$includes"

for e in "${!EXCEPTIONS[@]}"; do
    if [ -z "${used[$e]:-}" ]; then
        report "tools/check_layers.sh" "the exception \"${EXCEPTIONS[$e]%%|*|*}\" matches no include any more: remove it"
    fi
done

if [ "$failed" -ne 0 ]; then
    echo "layer check failed (layers from lowest to highest: ${LAYERS[*]})"
    exit 1
fi
echo "layer check passed"
