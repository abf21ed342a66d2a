-- A car made a vehicle by the script settles on its tyres on the level floor; the tyres' floor
-- contacts reach coll_obj_mesh with the car's table and the collision id 100, also after the car's
-- model was changed and changed back. Driven by its wheel bones' torque it keeps a straight line
-- while its wheel bones turn, and their brakes stop it. Switched off, it is a plain body.
loadScript("Data/testlib/check.lua")

check.floor(100)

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

local wheels = {"RightFrontWheel", "LeftFrontWheel", "RightRearWheel", "LeftRearWheel"}
local function everyWheel(key, value)
  for _, name in ipairs(wheels) do setBoneInfo(get(qvx7_bone, car, name), key, value) end
end
local function position() return check.pack(getObjectInfo(car, QVX7_POSITION)) end
local function speed()
  local v = check.pack(getObjectInfo(car, QVX7_VELOCITY))
  return math.sqrt(v[1] * v[1] + v[2] * v[2] + v[3] * v[3])
end

local pass, phase, start, from, wheelTurn = 0, "start", nil, nil, nil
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
    from = position()
    everyWheel(QVX7_TORQUE, 0.2)
    phase, start = "driving", time()
  elseif phase == "driving" and not wheelTurn and elapsed > 0.5 then
    wheelTurn = check.pack(getBoneInfo(get(qvx7_bone, car, "RightRearWheel"), QVX7_ROTATION))
  elseif phase == "driving" and (elapsed > 2 or pass > 4000) then
    local now = position()
    local dx, dz = now[1] - from[1], now[3] - from[3]
    check.that(math.abs(dz) > 2, "driven along its length: " .. tostring(dz))
    check.that(math.abs(dx) < 0.05 * math.abs(dz), "in a straight line: sideways " .. tostring(dx))
    local turn = check.pack(getBoneInfo(get(qvx7_bone, car, "RightRearWheel"), QVX7_ROTATION))
    check.that(turn[1] ~= wheelTurn[1] or turn[3] ~= wheelTurn[3], "the wheel bone turns with its tyre")
    everyWheel(QVX7_TORQUE, 0)
    everyWheel(QVX7_BRAKE, 1)
    phase, start = "braking", time()
  elseif phase == "braking" and (elapsed > 2 or pass > 6000) then
    check.that(speed() < 0.05, "stopped by the brakes: speed " .. tostring(speed()))
    everyWheel(QVX7_BRAKE, 0)
    -- The tyres hang on the model's bones: a model change rebuilds the vehicle on the new model.
    setObjectInfo(car, QVX7_MODEL, "crate.wtf")
    check.eq(getObjectInfo(car, QVX7_VEHICLE), true, "still a vehicle without wheel bones")
    setObjectInfo(car, QVX7_MODEL, "car.wtf")
    check.eq(getObjectInfo(car, QVX7_VEHICLE), true, "a vehicle again on the car")
    tyreHits = 0
    phase, start = "changed", time()
  elseif phase == "changed" and (elapsed > 1 or pass > 8000) then
    check.that(tyreHits > 0, "the new model's tyres touch the floor")
    setObjectInfo(car, QVX7_VEHICLE, false)
    check.eq(getObjectInfo(car, QVX7_VEHICLE), false, "a plain body again")
    tyreHits = 0
    phase, start = "plain", time()
  elseif phase == "plain" and (elapsed > 0.5 or pass > 9000) then
    check.eq(tyreHits, 0, "no tyre contacts without the vehicle")
    setObjectInfo(car, QVX7_VEHICLE, true)  -- removing the object removes its vehicle first
    delete(qvx7_object, car)
    check.eq(getObjectInfo(1, QVX7_VEHICLE), nil, "deleted")
    game_idle, edit_idle = function() end, function() end
    check.finish()
  end
end
game_idle, edit_idle = step, step
