-- A ragdoll's bounds hold every bone of the doll where the bone bodies are: when the ragdoll is
-- switched on, as it falls, and right after a script gives the object a place, a matrix or a turn
-- or moves or turns its group, which the bone bodies do not follow.
loadScript("Data/testlib/check.lua")

check.floor(30)
gObjects, gOLT = {{name = "doll"}}, {}
local doll = make(qvx7_object, "doll")
setObjectInfo(doll, QVX7_POSITION, 0, 3, 0)
local group = make(qvx7_group, "carrier")
setGroupInfo(group, QVX7_GROUP_ADD, qvx7_object, doll)
local bones = {}
for _, name in ipairs({"torso", "rleg", "lleg"}) do bones[name] = get(qvx7_bone, doll, name) end

local function boundsHoldBones(what)
  local b = check.pack(getObjectInfo(doll, QVX7_BOUNDS))
  for name, bone in pairs(bones) do
    local p = check.pack(getBoneInfo(bone, QVX7_POSITION))
    for k = 1, 3 do
      check.that(p[k] >= b[2 * k - 1] - 1e-3 and p[k] <= b[2 * k] + 1e-3,
        what .. ": bone " .. name .. " axis " .. k .. " at " .. tostring(p[k]) .. " in " .. tostring(b[2 * k - 1]) .. ".." .. tostring(b[2 * k]))
    end
  end
end

-- Rows: what, the call; each is checked at once, a frame later and as the doll goes on falling.
local rows = {
  {"switched on", function() setObjectInfo(doll, QVX7_RAGDOLL, true) end},
  {"a place", function() setObjectInfo(doll, QVX7_POSITION, 10, 3, 0) end},
  {"a matrix", function() setObjectInfo(doll, QVX7_MATRIX, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -8, 4, 2, 1) end},
  {"a turn", function() setObjectInfo(doll, QVX7_ROTATION, 0, 90, 0) end},
  {"a group move", function() setGroupInfo(group, QVX7_POSITION, 5, 5, 5) end},
  {"a group turn", function() setGroupInfo(group, QVX7_ROTATION, 0, 45, 0) end},
}
check.run(function()
  for _, row in ipairs(rows) do
    local what, call = unpack(row)
    call()
    boundsHoldBones(what .. ", at once")
    for frame = 1, 20 do
      check.wait(1)
      boundsHoldBones(what .. ", frame " .. frame)
    end
  end
end)
