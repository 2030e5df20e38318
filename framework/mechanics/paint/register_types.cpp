/*
 * Enters the painting mechanics' types into a single engine::TypeRegistry, pairing a literal name
 * for each type and field with the C++ class or member it stands for. The registry passed in is
 * the only state touched, and nothing is returned. Control runs straight down: the data asset and
 * its base, the grid components, the pixel catcher and mesh subdivision, then the registration
 * functions of neighbouring libraries, and at the end the brush whose fields depend on those
 * libraries.
 */
#include "framework/mechanics/paint/register_types.h"

#include "engine/bundles/data_asset.h"
#include "engine/core/type_registry.h"
#include "framework/mechanics/input/register_types.h"
#include "framework/mechanics/paint/drag_brush.h"
#include "framework/mechanics/paint/grid_heightmap_creator.h"
#include "framework/mechanics/paint/grid_heightmap_object.h"
#include "framework/mechanics/paint/grid_layer.h"
#include "framework/mechanics/paint/grid_mask.h"
#include "framework/mechanics/paint/grid_mesh.h"
#include "framework/mechanics/paint/grid_paint_pen.h"
#include "framework/mechanics/paint/grid_paintable.h"
#include "framework/mechanics/paint/grid_painter.h"
#include "framework/mechanics/paint/grid_surface.h"
#include "framework/mechanics/paint/mesh_deformer_types.h"
#include "framework/mechanics/paint/mesh_subdivision.h"
#include "framework/mechanics/paint/path_register_types.h"
#include "framework/mechanics/paint/pixel_catcher.h"
#include "framework/tween/register_types.h"

namespace Lum {

// Each field is a string beside a member pointer, and the two halves are independent. Renaming a
// C++ member stops the build until the pointer is updated, but the string does not follow by
// itself; editing the string changes the name the registry receives. Keep the string when only the
// C++ name changes.
void RegisterPaintTypes(engine::TypeRegistry& types) {
    using namespace Lum::Grid;
    // The base goes in ahead of GridHeightmapObject, so the Base link below refers to a type the
    // registry has already been given.
    types.Class<engine::DataAsset>("engine.DataAsset");
    // Registered through Class rather than Component because it is a data asset: it hangs under
    // engine::DataAsset.
    types.Class<GridHeightmapObject>("Lum.Grid.GridHeightmapObject")
        .Base<engine::DataAsset>()
        .Field("width", &GridHeightmapObject::width)
        .Field("height", &GridHeightmapObject::height)
        .Field("row", &GridHeightmapObject::row)
        .Field("col", &GridHeightmapObject::col)
        .Field("samples", &GridHeightmapObject::samples);
    types.Component<GridMesh>("Lum.Grid.GridMesh")
        .Field("_width", &GridMesh::_width)
        .Field("_height", &GridMesh::_height)
        .Field("_row", &GridMesh::_row)
        .Field("_col", &GridMesh::_col)
        .Field("_color", &GridMesh::_color)
        .Field("_heightmapObj", &GridMesh::_heightmapObj);
    types.Component<GridHeightmapCreator>("Lum.Grid.GridHeightmapCreator")
        .Field("_heightmapObj", &GridHeightmapCreator::_heightmapObj)
        .Field("_sampleMask", &GridHeightmapCreator::_sampleMask)
        .Field("_sampleDistance", &GridHeightmapCreator::_sampleDistance)
        .Field("_sampleWidth", &GridHeightmapCreator::_sampleWidth)
        .Field("_sampleHeight", &GridHeightmapCreator::_sampleHeight)
        .Field("_sampleRow", &GridHeightmapCreator::_sampleRow)
        .Field("_sampleCol", &GridHeightmapCreator::_sampleCol)
        .Field("_smoothCount", &GridHeightmapCreator::_smoothCount);
    // Field names may repeat between types: _gridMesh is given here and again for GridSurface,
    // each time bound to its own class's member.
    types.Component<GridLayer>("Lum.Grid.GridLayer")
        .Field("_gridMesh", &GridLayer::_gridMesh)
        .Field("_stretchSoftness", &GridLayer::_stretchSoftness)
        .Field("_softnessCurve", &GridLayer::_softnessCurve)
        .Field("_stretchHeight", &GridLayer::_stretchHeight)
        .Field("_stretchWeights", &GridLayer::_stretchWeights)
        .Field("useSelfColor", &GridLayer::useSelfColor)
        .Field("selfColor", &GridLayer::selfColor);
    types.Component<GridMask>("Lum.Grid.GridMask")
        .Field("m_samplerTrans", &GridMask::m_samplerTrans)
        .Field("_outerSplines", &GridMask::_outerSplines)
        .Field("_innerSplines", &GridMask::_innerSplines)
        .Field("_masks", &GridMask::_masks)
        .Field("_edges", &GridMask::_edges);
    types.Component<GridSurface>("Lum.Grid.GridSurface")
        .Field("_gridLayers", &GridSurface::_gridLayers)
        .Field("_isDownHeight", &GridSurface::_isDownHeight)
        .Field("_gridMesh", &GridSurface::_gridMesh);
    types.Component<GridPaintPen>("Lum.Grid.GridPaintPen")
        .Field("_height", &GridPaintPen::_height)
        .Field("_radius", &GridPaintPen::_radius)
        .Field("_startCurve", &GridPaintPen::_startCurve)
        .Field("_endCurve", &GridPaintPen::_endCurve)
        .Field("_paintSpace", &GridPaintPen::_paintSpace)
        .Field("_paintDelay", &GridPaintPen::_paintDelay)
        .Field("_flowSpeed", &GridPaintPen::_flowSpeed)
        .Field("_isConnect", &GridPaintPen::_isConnect)
        .Field("_trailScale", &GridPaintPen::_trailScale);
    // Only the type name is registered. A field later added to this class stays unknown to the
    // registry until a Field call is chained here.
    types.Component<GridPaintable>("Lum.Grid.GridPaintable");
    types.Component<GridPainter>("Lum.Grid.GridPainter")
        .Field("_paintable", &GridPainter::_paintable)
        .Field("_pen", &GridPainter::_pen)
        .Field("_color", &GridPainter::_color)
        .Field("_cblur", &GridPainter::_cblur)
        .Field("_layer", &GridPainter::_layer);
    // The registered name leaves out the "Grid" part that the types above carry, so the prefix
    // cannot be assumed when looking a type up by name.
    types.Component<PixelCatcher>("Lum.PixelCatcher")
        .Field("viewAxis", &PixelCatcher::viewAxis)
        .Field("leftBottomTrans", &PixelCatcher::leftBottomTrans)
        .Field("rightTopTrans", &PixelCatcher::rightTopTrans);
    // Registered without any namespace prefix, as is DragBrush. The spelling edgePercision is part
    // of the registered name, so changing it affects whatever refers to the field by that string.
    types.Component<MeshSubdivision>("MeshSubdivision")
        .Field("_mFilter", &MeshSubdivision::_mFilter)
        .Field("areaCenter", &MeshSubdivision::areaCenter)
        .Field("areaSize", &MeshSubdivision::areaSize)
        .Field("moment", &MeshSubdivision::moment)
        .Field("edgePercision", &MeshSubdivision::edgePercision)
        .Field("ifSyncCollider", &MeshSubdivision::ifSyncCollider);
    // The path and deformer types fill the same registry from their own functions; a change to
    // their fields belongs there, not in this list.
    RegisterPathTypes(types);
    RegisterMeshDeformerTypes(types);
    // The brush's fields name the input mechanics' components and the tween library's wrapper.
    RegisterMechanicsInputTypes(types);
    RegisterTweenTypes(types);
    types.Component<DragBrush>("DragBrush")
        .Field("dragArea", &DragBrush::dragArea)
        .Field("projSurface", &DragBrush::projSurface)
        .Field("moveTurning", &DragBrush::moveTurning)
        .Field("brushAni", &DragBrush::brushAni)
        .Field("pressSpeed", &DragBrush::pressSpeed)
        .Field("bendFactor", &DragBrush::bendFactor)
        .Field("initPosition", &DragBrush::initPosition);
}

}  // namespace Lum
