-- A script makes a model object and a light and sets the camera; the frame on screen is compared
-- with its reference image (tests/render/images/references/script_model_light_camera.png). The camera
-- at rotation 0 looks along +z. All in
-- one pass, so that the crate has not yet fallen.
loadScript("Data/testlib/check.lua")
require("qvx7test")

gObjects, gOLT = {}, {}
check.passes({
  function()
    qvx7_SetWindowBounds_4i(10, 20, 266, 212)
  end,
  function()
    local crate = make(qvx7_object, "crate")
    setObjectInfo(crate, QVX7_POSITION, 0, 0, 2.5)
    setObjectInfo(crate, QVX7_ROTATION, 0, 35, 0)
    setLightInfo(1, QVX7_ENABLED, false)
    setLightInfo(2, QVX7_ENABLED, true)
    setLightInfo(2, QVX7_DIFFUSE, 1, 0.6, 0.2, 1)
    setLightInfo(2, QVX7_POSITION, 2, 3, -2, 0)
    setCameraInfo(QVX7_POSITION, 0.5, 1.5, 0)
    setCameraInfo(QVX7_ROTATION, 25, 0, 0)
    render()
    check.eq(qvx7test.compareFrame("script_model_light_camera"), "", "the frame on screen")
    check.eq(getSceneInfo(QVX7_TRIANGLES_DRAWN), 12, "the crate's twelve triangles drawn")
  end,
})
