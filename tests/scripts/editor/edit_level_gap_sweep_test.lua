-- Seeded runs of key taps and clicks sent all inside one gap between two passes of "Data/edit
-- level.lua", through XTest input: whatever the mix, the script sees each press once, in the order
-- sent.
loadScript("Data/testlib/check.lua")
loadScript("Data/testlib/edit_level_driver.lua")

-- Keys that neither the editor nor the script acts on: XKB name, key number, name in the log.
local KEYS = {{"AC07", 106, "J"}, {"AC08", 107, "K"}, {"AC09", 108, "L"}, {"AD07", 117, "U"}}
local SEEDS = {1, 2, 3, 4, 5, 6}

check.run(function()
  check.wait(2)
  check.hold("AE10", 0)   -- 0: the entity tool, whose click on nothing selects nothing
  local left, top, right, bottom = qvx7_GetWindowBounds__4i()
  local h, v = math.floor(left + (right - left) * 3 / 4 - 60), math.floor(top + (bottom - top) / 4 + 40)
  local seen, wasDown = {}, false
  -- Lets n passes go by, logging the presses each shows the script.
  local function watch(n)
    for _ = 1, n do
      coroutine.yield()
      for _, k in ipairs(KEYS) do
        if key(k[2], "n") then seen[#seen + 1] = k[3] end
      end
      local down = qvx7_IsMouseButtonDown__b()
      if down and not wasDown then seen[#seen + 1] = "click" end
      wasDown = down
    end
  end
  for _, seed in ipairs(SEEDS) do
    math.randomseed(seed)
    qvx7test.warp(h, v)
    watch(2)
    seen = {}
    local sent = {}
    for _ = 1, 8 do
      if math.random(1, 3) == 1 then
        qvx7test.warp(h + math.random(-20, 20), v + math.random(-20, 20))
        qvx7test.button(1, true)
        qvx7test.button(1, false)
        sent[#sent + 1] = "click"
      else
        local k = KEYS[math.random(1, #KEYS)]
        qvx7test.key(k[1], true)
        qvx7test.key(k[1], false)
        sent[#sent + 1] = k[3]
      end
      apart()
    end
    watch(24)
    check.eq(table.concat(seen, " "), table.concat(sent, " "), "seed " .. seed .. ": the presses the script saw")
  end
end, scriptPass)
