select a.id, b.id from a, b where b.a_id(+) = a.id and nvl(a.nome, 'x') like 'x%' order by 1 desc nulls first
