return {
    Title = "Arena",
    Gravity = 9.81,
}
