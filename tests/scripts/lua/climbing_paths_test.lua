-- A path a script hands the program that climbs out of its application folder reaches none of the
-- files the system keeps from its users: script tests run the program as an unprivileged user.
loadScript("Data/testlib/check.lua")

local up = string.rep("../", 40)
for _, path in ipairs({os.getenv("QVX7_APP_FOLDER") .. up .. "etc/shadow", up .. "etc/shadow"}) do
  local file = io.open(path, "rb")
  check.eq(file, nil, "opened " .. path)
  if file then file:close() end
end

check.finish()
