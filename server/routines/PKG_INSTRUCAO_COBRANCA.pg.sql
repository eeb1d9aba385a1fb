-- The server's own copies of the functions of PKG_INSTRUCAO_COBRANCA.cpp, for SQL run on
-- PostgreSQL. Kept in step with the C++ routines by tests/pg/ServerFunctionsInstrucaoTest.cpp.

CREATE OR REPLACE FUNCTION novra_fin.pkg_instrucao_cobranca$permissao_usuario(p_codigo_instrucao_cobranca numeric)
RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN p_codigo_instrucao_cobranca IS NOT NULL
               AND EXISTS (SELECT 1 FROM novra_fin.instrucao_cobranca_usuario
                            WHERE codigo_instrucao_cobranca = p_codigo_instrucao_cobranca AND upper(username) = upper(ora.ora_user()))
              THEN 1 ELSE 0 END
$$;

-- A complement read as a number: blanks ignored; with a comma, the comma is the decimal mark
-- and points group thousands; without one, a point is the decimal mark. Given p_aplica other
-- than 1 it gives Null without reading the complement (a CASE branch computed but not taken).
CREATE OR REPLACE FUNCTION novra_fin.pkg_instrucao_cobranca$numero_complemento(p_complemento text, p_aplica numeric DEFAULT 1)
RETURNS numeric LANGUAGE plpgsql STABLE AS $$
DECLARE
  t text := replace(coalesce(p_complemento, ''), ' ', '');
BEGIN
  IF p_aplica IS NULL OR p_aplica <> 1 THEN
    RETURN NULL;
  END IF;
  IF position(',' IN t) > 0 THEN
    t := replace(replace(t, '.', ''), ',', '.');
  END IF;
  IF t !~ '^[+-]?([0-9]+\.?[0-9]*|\.[0-9]+)$' THEN
    RAISE EXCEPTION 'ORA-20001: O complemento "%" da instrução não é um número.', coalesce(p_complemento, '');
  END IF;
  RETURN t::numeric;
END
$$;

-- The charge species the complement names (Null, unread, given p_aplica other than 1).
CREATE OR REPLACE FUNCTION novra_fin.pkg_instrucao_cobranca$especie_complemento(p_complemento text, p_aplica numeric DEFAULT 1)
RETURNS numeric LANGUAGE plpgsql STABLE AS $$
DECLARE
  v_especie numeric;
BEGIN
  IF p_aplica IS NULL OR p_aplica <> 1 THEN
    RETURN NULL;
  END IF;
  v_especie := novra_fin.pkg_instrucao_cobranca$numero_complemento(p_complemento);
  IF NOT EXISTS (SELECT 1 FROM novra_fin.especie_cobranca WHERE id_especie_cobranca = v_especie) THEN
    RAISE EXCEPTION 'ORA-20001: Espécie de cobrança % não cadastrada.', trim(p_complemento);
  END IF;
  RETURN v_especie;
END
$$;
