-- A car made a vehicle by the script settles on its tyres on the level floor, and the tyres' floor
-- contacts reach coll_obj_mesh with the car's table and the collision id 100, also after the car's
-- model was changed and changed back; switching the vehicle off leaves a plain body.
loadScript("Data/testlib/check.lua")

drawVertex(-10, 0, -10)
drawLine(10, 0, -10)
drawLine(10, 0, 10)
drawLine(-10, 0, -10)
drawVertex(-10, 0, -10)
drawLine(10, 0, 10)
drawLine(-10, 0, 10)
drawLine(-10, 0, -10)
qvx7_SetupCollisionWorldFromMesh()

gObjects, gOLT = {{name = "car"}}, {}
local car = make(qvx7_object, "car")
local tyreHits, otherHits, table100 = 0, 0, nil
function coll_obj_mesh(o, id, x, y, z)
  if id == 100 then
    tyreHits = tyreHits + 1
    table100 = o
  else
    otherHits = otherHits + 1
  end
end

local pass, phase, start = 0, "start", nil
local function step()
  pass = pass + 1
  local elapsed = start and time() - start or 0
  if phase == "start" then
    check.eq(getObjectInfo(car, QVX7_VEHICLE), false, "no vehicle yet")
    setObjectInfo(car, QVX7_VEHICLE, true)
    setObjectInfo(car, QVX7_VEHICLE, true)
    check.eq(getObjectInfo(car, QVX7_VEHICLE), true, "a vehicle")
    check.eq(getObjectInfo(car, QVX7_GRAVITY), 1, "a vehicle falls")
    phase, start = "settling", time()
  elseif phase == "settling" and (elapsed > 1.5 or pass > 2000) then
    check.that(tyreHits > 0, "tyre contacts with the id 100")
    check.eq(table100, gObjects[1], "with the car's table")
    local y = select(2, getObjectInfo(car, QVX7_POSITION))
    check.that(y > -0.3 and y < 0.3, "resting on its tyres, y " .. tostring(y))
    -- The tyres hang on the model's bones: a model change rebuilds the vehicle on the new model.
    setObjectInfo(car, QVX7_MODEL, "crate.wtf")
    check.eq(getObjectInfo(car, QVX7_VEHICLE), true, "still a vehicle without wheel bones")
    setObjectInfo(car, QVX7_MODEL, "car.wtf")
    check.eq(getObjectInfo(car, QVX7_VEHICLE), true, "a vehicle again on the car")
    tyreHits = 0
    phase, start = "changed", time()
  elseif phase == "changed" and (elapsed > 1 or pass > 4000) then
    check.that(tyreHits > 0, "the new model's tyres touch the floor")
    setObjectInfo(car, QVX7_VEHICLE, false)
    check.eq(getObjectInfo(car, QVX7_VEHICLE), false, "a plain body again")
    tyreHits = 0
    phase, start = "plain", time()
  elseif phase == "plain" and (elapsed > 0.5 or pass > 6000) then
    check.eq(tyreHits, 0, "no tyre contacts without the vehicle")
    setObjectInfo(car, QVX7_VEHICLE, true)  -- removing the object removes its vehicle first
    delete(qvx7_object, car)
    check.eq(getObjectInfo(1, QVX7_VEHICLE), nil, "deleted")
    game_idle, edit_idle = function() end, function() end
    check.finish()
  end
end
game_idle, edit_idle = step, step
