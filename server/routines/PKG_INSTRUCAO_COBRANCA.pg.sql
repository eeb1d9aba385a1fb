-- The server's own copies of the functions of PKG_INSTRUCAO_COBRANCA.cpp, for SQL run on
-- PostgreSQL. Kept in step with the C++ routines by tests/pg/ServerFunctionsInstrucaoTest.cpp.

CREATE OR REPLACE FUNCTION novra_fin.pkg_instrucao_cobranca$permissao_usuario(p_codigo_instrucao_cobranca numeric)
RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN p_codigo_instrucao_cobranca IS NOT NULL
               AND EXISTS (SELECT 1 FROM novra_fin.instrucao_cobranca_usuario
                            WHERE codigo_instrucao_cobranca = p_codigo_instrucao_cobranca AND upper(username) = upper(ora.ora_user()))
              THEN 1 ELSE 0 END
$$;

-- helper: numero. A complement read as a number: blanks ignored; with a comma, the comma is the
-- decimal mark and points group thousands; without one, a point is the decimal mark.
CREATE OR REPLACE FUNCTION novra_fin.pkg_instrucao_cobranca$numero(p_complemento text)
RETURNS numeric LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  t text := replace(coalesce(p_complemento, ''), ' ', '');
BEGIN
  IF position(',' IN t) > 0 THEN
    t := replace(replace(t, '.', ''), ',', '.');
  END IF;
  IF t !~ '^[+-]?([0-9]+\.?[0-9]*|\.[0-9]+)$' THEN
    RAISE EXCEPTION 'ORA-20001: O complemento "%" da instrução não é um número.', p_complemento;
  END IF;
  RETURN t::numeric;
END
$$;

CREATE OR REPLACE FUNCTION novra_fin.pkg_instrucao_cobranca$atualiza_titulo(p_sequencial_instrucao_receber numeric, p_operacao text)
RETURNS numeric LANGUAGE plpgsql VOLATILE AS $$
DECLARE
  it record;
  t record;
  v_banco numeric;
  v_abatimento numeric;
  v_operacao text := upper(trim(p_operacao));
BEGIN
  IF v_operacao IS NULL OR v_operacao NOT IN ('I', 'E') THEN
    RAISE EXCEPTION 'ORA-20001: Operação "%" desconhecida: use I (inclusão) ou E (exclusão).', coalesce(v_operacao, '');
  END IF;
  SELECT i.sequencial_titulo_receber AS titulo, i.complemento, i.seq_conta_corrente AS conta, i.valor_anterior,
         i.codigo_banco_anterior, i.seq_conta_corrente_anterior, upper(trim(c.campo_modificacao)) AS campo,
         upper(trim(c.tipo_modificacao)) AS tipo, coalesce(c.atualiza_titulo, 0) AS atualiza, coalesce(i.titulo_atualizado, 0) AS atualizado
    INTO it
    FROM novra_fin.instrucao_titulo i
    JOIN novra_fin.instrucao_cobranca c ON c.codigo_instrucao_cobranca = i.codigo_instrucao_cobranca
   WHERE i.sequencial_instrucao_receber = p_sequencial_instrucao_receber;
  IF NOT FOUND OR it.campo IS NULL OR it.campo NOT IN ('V', 'T', 'L', 'I', 'A') THEN
    RETURN 0;
  END IF;

  IF v_operacao = 'I' THEN
    IF it.atualiza <> 1 OR it.atualizado = 1 THEN
      RETURN 0;
    END IF;
    SELECT x.valor, x.desconto, x.codigo_empresa_local, x.id_especie_cobranca, x.abatimento, x.codigo_banco, x.sequencial_conta_corrente
      INTO t FROM novra_fin.titulo_receber x WHERE x.sequencial_titulo_receber = it.titulo;
    IF NOT FOUND THEN
      RETURN 0;
    END IF;
    IF it.campo = 'A' THEN
      v_abatimento := novra_fin.pkg_instrucao_cobranca$numero(it.complemento);
      IF it.tipo = 'S' THEN v_abatimento := -v_abatimento; END IF;
      UPDATE novra_fin.titulo_receber SET abatimento = coalesce(abatimento, 0) + v_abatimento WHERE sequencial_titulo_receber = it.titulo;
      UPDATE novra_fin.instrucao_titulo SET titulo_atualizado = 1, valor_anterior = t.abatimento, codigo_banco_anterior = NULL,
             seq_conta_corrente_anterior = NULL WHERE sequencial_instrucao_receber = p_sequencial_instrucao_receber;
    ELSIF it.campo = 'I' THEN
      SELECT e.codigo_banco INTO v_banco FROM novra_fin.especie_cobranca e
       WHERE e.id_especie_cobranca = novra_fin.pkg_instrucao_cobranca$numero(it.complemento);
      IF NOT FOUND THEN
        RAISE EXCEPTION 'ORA-20001: Espécie de cobrança % não cadastrada.', it.complemento;
      END IF;
      UPDATE novra_fin.titulo_receber SET id_especie_cobranca = novra_fin.pkg_instrucao_cobranca$numero(it.complemento), codigo_banco = v_banco,
             sequencial_conta_corrente = nullif(it.conta, 0) WHERE sequencial_titulo_receber = it.titulo;
      UPDATE novra_fin.instrucao_titulo SET titulo_atualizado = 1, valor_anterior = t.id_especie_cobranca, codigo_banco_anterior = t.codigo_banco,
             seq_conta_corrente_anterior = t.sequencial_conta_corrente WHERE sequencial_instrucao_receber = p_sequencial_instrucao_receber;
    ELSE
      UPDATE novra_fin.titulo_receber
         SET valor = CASE WHEN it.campo = 'V' THEN novra_fin.pkg_instrucao_cobranca$numero(it.complemento) ELSE valor END,
             desconto = CASE WHEN it.campo = 'T' THEN novra_fin.pkg_instrucao_cobranca$numero(it.complemento) ELSE desconto END,
             codigo_empresa_local = CASE WHEN it.campo = 'L' THEN novra_fin.pkg_instrucao_cobranca$numero(it.complemento) ELSE codigo_empresa_local END
       WHERE sequencial_titulo_receber = it.titulo;
      UPDATE novra_fin.instrucao_titulo
         SET titulo_atualizado = 1, codigo_banco_anterior = NULL, seq_conta_corrente_anterior = NULL,
             valor_anterior = CASE it.campo WHEN 'V' THEN t.valor WHEN 'T' THEN t.desconto ELSE t.codigo_empresa_local END
       WHERE sequencial_instrucao_receber = p_sequencial_instrucao_receber;
    END IF;
    RETURN 1;
  END IF;

  -- 'E': the undo of what the insert did.
  IF it.atualizado <> 1 THEN
    RETURN 0;
  END IF;
  IF it.campo = 'A' THEN
    v_abatimento := novra_fin.pkg_instrucao_cobranca$numero(it.complemento);
    IF it.tipo = 'S' THEN v_abatimento := -v_abatimento; END IF;
    UPDATE novra_fin.titulo_receber SET abatimento = coalesce(abatimento, 0) - v_abatimento WHERE sequencial_titulo_receber = it.titulo;
  ELSIF it.campo = 'I' THEN
    UPDATE novra_fin.titulo_receber SET id_especie_cobranca = it.valor_anterior, codigo_banco = it.codigo_banco_anterior,
           sequencial_conta_corrente = it.seq_conta_corrente_anterior WHERE sequencial_titulo_receber = it.titulo;
  ELSE
    UPDATE novra_fin.titulo_receber
       SET valor = CASE WHEN it.campo = 'V' THEN it.valor_anterior ELSE valor END,
           desconto = CASE WHEN it.campo = 'T' THEN it.valor_anterior ELSE desconto END,
           codigo_empresa_local = CASE WHEN it.campo = 'L' THEN it.valor_anterior ELSE codigo_empresa_local END
     WHERE sequencial_titulo_receber = it.titulo;
  END IF;
  UPDATE novra_fin.instrucao_titulo SET titulo_atualizado = 0 WHERE sequencial_instrucao_receber = p_sequencial_instrucao_receber;
  RETURN 1;
END
$$;
