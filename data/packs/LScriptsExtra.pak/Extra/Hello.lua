-- A script that lives only inside a pack.
ENGINE_Log("Hello from a pack")
PackHello = true
