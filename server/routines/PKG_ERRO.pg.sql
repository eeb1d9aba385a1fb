-- The server's own copies of the functions of PKG_ERRO.cpp, for SQL run on PostgreSQL. Kept in
-- step with the C++ routines by tests/pg/ServerFunctionsTest.cpp.

-- helper: texto_pacote. "ORA-20001: text\nORA-06512: ..." gives "text": the user text a package raised.
CREATE OR REPLACE FUNCTION novra.pkg_erro$texto_pacote(p text) RETURNS text LANGUAGE sql IMMUTABLE AS $$
  SELECT nullif(btrim(split_part(substring(p FROM 'ORA-20[0-9]{3}: *([^' || chr(10) || ']*)'), 'ORA-', 1),
                      ' ' || chr(9) || chr(10) || chr(11) || chr(12) || chr(13)), '')
$$;

-- helper: texto_configurado. The configured text of the first key the message holds, in any case.
CREATE OR REPLACE FUNCTION novra.pkg_erro$texto_configurado(p text) RETURNS text LANGUAGE sql STABLE AS $$
  SELECT mensagem FROM novra.mensagem_erro WHERE strpos(lower(p), lower(chave)) > 0 LIMIT 1
$$;

-- helper: texto_valor_gravado. A value that does not fit its column's declared type, told with the
-- column when the message names it ("A"."B"."C" gives C).
CREATE OR REPLACE FUNCTION novra.pkg_erro$texto_valor_gravado(p text) RETURNS text LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN strpos(p, 'ORA-12899') > 0
                THEN 'Valor maior que o tamanho permitido para ' || x.campo
                     || coalesce(' (máximo: ' || x.m[1] || ' caracteres)', '') || '.'
              WHEN strpos(p, 'ORA-01438') > 0 THEN 'Valor maior que a precisão permitida para ' || x.campo || '.'
              WHEN strpos(p, 'ORA-01722') > 0 THEN 'Valor informado para ' || x.campo || ' não é um número válido.'
              WHEN p ~ 'ORA-018(58|43|47|61|30|41|50|51|52)' THEN 'Valor informado para ' || x.campo || ' não é uma data válida.' END
    FROM (SELECT 'o campo' || coalesce(' ' || substring(p FROM '(?:"[^"]+"\.)+"([^"]+)"'), '') campo,
                 regexp_match(p, '(?:maximum: *|character(?: varying)?\()([0-9]+)') m) x
$$;

CREATE OR REPLACE FUNCTION novra.pkg_erro$mensagem_erro(p_mensagem text) RETURNS text LANGUAGE sql STABLE AS $$
  SELECT coalesce(novra.pkg_erro$texto_pacote(p_mensagem), novra.pkg_erro$texto_configurado(p_mensagem),
                  CASE WHEN strpos(p_mensagem, 'ORA-00001') > 0 THEN 'Registro já cadastrado.'
                       WHEN strpos(p_mensagem, 'ORA-01400') > 0 THEN 'Campo obrigatório não preenchido.'
                       WHEN strpos(p_mensagem, 'ORA-02291') > 0 THEN 'Registro relacionado não encontrado.'
                       WHEN strpos(p_mensagem, 'ORA-02292') > 0 THEN 'Registro possui dependentes e não pode ser excluído.'
                       WHEN strpos(p_mensagem, 'ORA-00054') > 0 THEN 'Registro em uso por outro usuário. Tente novamente.'
                       WHEN strpos(p_mensagem, 'ORA-01017') > 0 THEN 'Usuário ou senha inválidos.'
                       ELSE novra.pkg_erro$texto_valor_gravado(p_mensagem) END,
                  p_mensagem)
$$;

CREATE OR REPLACE FUNCTION novra.pkg_erro$mensagem_pkg(p_mensagem text) RETURNS text LANGUAGE sql STABLE AS $$
  SELECT coalesce(novra.pkg_erro$texto_pacote(p_mensagem), novra.pkg_erro$texto_configurado(p_mensagem))
$$;
