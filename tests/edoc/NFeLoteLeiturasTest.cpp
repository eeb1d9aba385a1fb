// The NF-e text's reads of a batch's notes against each note's own statements as they were (kept
// here as the reference): its key and dates, its ordinary payment parts and its e-mails. For every
// note of the demo database and of a made set of every kind (no payment parts, several of them
// registered out of the notes' order, a part '90', a note of another purpose, an entry note, a
// layout-3 company's, a note in contingency, none or several e-mails of the addressee and the
// carrier, Nulls, a note of no company, a key no note has), each note's rows of one batch reading
// are the former statement's rows for it alone: the same rows, columns (by name) and order, on
// either server; a note outside the batch has none.
#include "QueryPlan.h"
#include "TestDatabase.h"
#include "edoc/U_eDoc_LeituraTX2.h"
#include "edoc/U_eDoc_SQL.h"
#include "module/Library.h"
#include "oracle/Session.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The note's key read as it was (its optional parts' flags are read apart for a batch).
const char *const kChaveAntes =
    "SELECT /*PRG#4102*/ NF.CHAVE_ACESSO, E.UF, NF.DATA_EMISSAO, NF.DATA_SAIDA_ENTRADA, NF.DATA_CONTINGENCIA, NF.CODIGO_EMPRESA,\n"
    "       ES.ZONA_HORARIA, ES.FUSO_HORARIO, NVL(M.CODIGO, '55'),\n"
    "       CASE WHEN EXISTS (SELECT 1 FROM NOVRA_NFE.NOTA_FISCAL_REFERENCIA R WHERE R.ID_NOTA_FISCAL = :n) THEN 1 ELSE 0 END REFERENCIAS,\n"
    "       CASE WHEN EXISTS (SELECT 1 FROM NOVRA_MAT.NOTA_SAIDA NS\n"
    "                           JOIN NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER R ON R.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA\n"
    "                          WHERE NS.ID_NOTA_FISCAL = :n) THEN 1 ELSE 0 END COBRANCA,\n"
    "       CASE WHEN EXISTS (SELECT 1 FROM NOVRA_NFE.NOTA_FISCAL_EXPORTACAO X WHERE X.ID_NOTA_FISCAL = :n) THEN 1 ELSE 0 END EXPORTACAO,\n"
    "       CASE WHEN EXISTS (SELECT 1 FROM NOVRA_MAT.NOTA_SAIDA NS JOIN NOVRA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO\n"
    "                          WHERE NS.ID_NOTA_FISCAL = :n AND P.OBS_CONT IS NOT NULL)\n"
    "              OR EXISTS (SELECT 1 FROM NOVRA_MAT.NOTA_SAIDA NS JOIN NOVRA_VEN.CONTAINER CT ON CT.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO\n"
    "                          WHERE NS.ID_NOTA_FISCAL = :n)\n"
    "              OR EXISTS (SELECT 1 FROM NOVRA_MAT.NOTA_ENTRADA NE WHERE NE.ID_NOTA_FISCAL = :n) THEN 1 ELSE 0 END OBSERVACOES,\n"
    "       CASE WHEN EXISTS (SELECT 1 FROM NOVRA_NFE.AUTORIZACAO_XML A JOIN NOVRA_NFE.NOTA_FISCAL NF ON NF.CODIGO_EMPRESA = A.CODIGO_EMPRESA\n"
    "                          WHERE NF.ID_NOTA_FISCAL = :n) THEN 1 ELSE 0 END AUTORIZADOS,\n"
    "       CASE WHEN EXISTS (SELECT 1 FROM NOVRA_NFE.ITEM_NOTA I JOIN NOVRA_NFE.ITEM_NOTA_DI D ON D.ID_ITEM_NOTA = I.ID_ITEM_NOTA\n"
    "                          WHERE I.ID_NOTA_FISCAL = :n)\n"
    "              OR EXISTS (SELECT 1 FROM NOVRA_NFE.ITEM_NOTA I JOIN NOVRA_NFE.ITEM_NOTA_EXPORTACAO X ON X.ID_ITEM_NOTA = I.ID_ITEM_NOTA\n"
    "                          WHERE I.ID_NOTA_FISCAL = :n)\n"
    "              OR EXISTS (SELECT 1 FROM NOVRA_NFE.ITEM_NOTA I JOIN NOVRA_NFE.ITEM_NOTA_EXPORT_INDIRETA X ON X.ID_ITEM_NOTA = I.ID_ITEM_NOTA\n"
    "                          WHERE I.ID_NOTA_FISCAL = :n) THEN 1 ELSE 0 END DETALHES_ITENS,\n"
    "       CASE WHEN EXISTS (SELECT 1 FROM NOVRA_NFE.NOTA_FISCAL NF\n"
    "                           JOIN NOVRA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = NF.SEQUENCIAL_NOTA\n"
    "                           JOIN NOVRA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO\n"
    "                           JOIN NOVRA_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = P.ID_ESPECIE_COBRANCA AND EC.TIPO = 'CT'\n"
    "                          WHERE NF.ID_NOTA_FISCAL = :n) THEN 1 ELSE 0 END CARTAO,\n"
    "       SYSDATE AGORA, NF.CNPJ_INTERMEDIADOR, C.IDENTIFICACAO_PERFIL, NF.TIPO_DOCUMENTO, NF.FORMA_EMISSAO, NF.JUSTIFICATIVA_CONTINGENCIA\n"
    "  FROM NOVRA_NFE.NOTA_FISCAL NF\n"
    "  LEFT JOIN NOVRA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = NF.CODIGO_EMPRESA\n"
    "  LEFT JOIN NOVRA_MAT.ESTADO ES ON ES.UF = TRIM(E.UF)\n"
    "  LEFT JOIN NOVRA_FIS.MODELO_DOCUMENTO_EFD M ON M.ID_MODELO_DOCUMENTO_EFD = NF.ID_MODELO_DOCUMENTO_EFD\n"
    "  LEFT JOIN NOVRA_VEN.CATEGORIA_PEDIDO C ON C.SEQUENCIAL_CATEGORIA_PEDIDO = NF.CATEGORIA\n"
    " WHERE NF.ID_NOTA_FISCAL = :n";

// The note's ordinary payment parts as they were.
const char *const kPagamentosAntes =
    "SELECT /*PRG#4215*/ PG.FORMA_PGTO_SEFAZ TPAG_YA02,\n"
    "       CASE WHEN :V120 = 1 THEN NF.DESC_MEIO_PAGAMENTO_SEFAZ ELSE NULL END XPAG_YA02A,\n"
    "       CASE WHEN PG.FORMA_PGTO_SEFAZ = '90' THEN '0.00' ELSE TO_CHAR(PG.VALOR, 'FM999999999999990.00') END VPAG_YA03,\n"
    "       CASE WHEN NF.TIPO_DOCUMENTO = 0 THEN NULL WHEN PG.FORMA_PGTO_SEFAZ IN ('03', '04') OR :ENVIOU_B25C = '1' THEN '1' ELSE NULL END TPINTEGRA_YA04a,\n"
    "       CASE WHEN :V110 = 1 AND NF.TIPO_DOCUMENTO = 1 AND :ENVIOU_B25C = '1' THEN :CNPJ_INTERMED ELSE NULL END CNPJ_YA05,\n"
    "       NF.ID_NOTA_FISCAL chave\n"
    "  FROM NOVRA_NFE.NOTA_FISCAL NF\n"
    "  JOIN NOVRA_NFE.NOTA_FISCAL_PAGAMENTO PG ON PG.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL\n"
    "  LEFT JOIN NOVRA_NFE.PARAMETROS P ON P.CODIGO_EMPRESA = NF.CODIGO_EMPRESA\n"
    " WHERE NF.ID_NOTA_FISCAL = :ID_NOTA_FISCAL AND SUBSTR(NVL(P.VERSAO_XML, '4.00'), 1, 1) <> '3'\n"
    "UNION ALL\n"
    "SELECT T.TPAG, CASE WHEN :V120 = 1 THEN T.DESCRICAO ELSE NULL END,\n"
    "       CASE WHEN T.TPAG = '90' OR T.FINALIDADE <> 1 THEN '0.00' ELSE TO_CHAR(T.VALOR, 'FM999999999999990.00') END,\n"
    "       CASE WHEN T.TIPO_DOCUMENTO = 0 THEN NULL WHEN T.TPAG IN ('03', '04') OR :ENVIOU_B25C = '1' THEN '1' ELSE NULL END,\n"
    "       CASE WHEN :V110 = 1 AND T.TIPO_DOCUMENTO = 1 AND :ENVIOU_B25C = '1' THEN :CNPJ_INTERMED ELSE NULL END, T.ID_NOTA_FISCAL\n"
    "  FROM (SELECT NF.ID_NOTA_FISCAL, NF.TIPO_DOCUMENTO, NVL(NF.FINALIDADE_EMISSAO, 1) FINALIDADE, NF.VALOR_TOTAL VALOR,\n"
    "               NF.DESC_MEIO_PAGAMENTO_SEFAZ DESCRICAO,\n"
    "               CASE WHEN NVL(NF.FINALIDADE_EMISSAO, 1) <> 1 THEN NVL(NF.FORMA_PGTO_SEFAZ, '90')\n"
    "                    WHEN NF.TIPO_DOCUMENTO = 0 THEN NVL(NF.FORMA_PGTO_SEFAZ, '99')\n"
    "                    ELSE NVL(NF.FORMA_PGTO_SEFAZ, '99') END TPAG\n"
    "          FROM NOVRA_NFE.NOTA_FISCAL NF\n"
    "          LEFT JOIN NOVRA_NFE.PARAMETROS P ON P.CODIGO_EMPRESA = NF.CODIGO_EMPRESA\n"
    "         WHERE NF.ID_NOTA_FISCAL = :ID_NOTA_FISCAL AND SUBSTR(NVL(P.VERSAO_XML, '4.00'), 1, 1) <> '3'\n"
    "           AND NOT EXISTS (SELECT 1 FROM NOVRA_NFE.NOTA_FISCAL_PAGAMENTO PG WHERE PG.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL)) T";

// The note's e-mails as they were.
const char *const kEmailsAntes =
    "SELECT /*PRG#4117*/ 'D' TIPO, EE.EMAIL, NF.NUMERO_DOCUMENTO\n"
    "  FROM NOVRA_NFE.NOTA_FISCAL NF\n"
    "  JOIN NOVRA_VEN.ENTIDADE_EMAIL EE ON EE.ID_ENTIDADE = NF.ID_ENTIDADE_DEST AND EE.TIPO_MAIL = 'FA'\n"
    " WHERE NF.ID_NOTA_FISCAL = :ID_NOTA\n"
    "UNION ALL\n"
    "SELECT 'T' TIPO, EE.EMAIL, NF.NUMERO_DOCUMENTO\n"
    "  FROM NOVRA_NFE.NOTA_FISCAL NF\n"
    "  JOIN NOVRA_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = NF.SEQUENCIAL_TRANSPORTADORA\n"
    "  JOIN NOVRA_VEN.ENTIDADE_EMAIL EE ON EE.ID_ENTIDADE = T.ID_ENTIDADE AND EE.TIPO_MAIL = 'FA'\n"
    " WHERE NF.ID_NOTA_FISCAL = :ID_NOTA";

class NFeLoteLeituras : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override
    {
        database = std::make_unique<TestDatabase>(GetParam());
        LibInit();
        database->writeSessionRows(database->connectionParams());
        DBSync(nullptr, database->host().Handle());
        if (!GetParam())
            conjuntoFeito();
    }
    void TearDown() override
    {
        LibExit();
        database.reset();
    }

    void sql(const char *texto) { database->host().connection().execute(QString::fromUtf8(texto), {}); }

    // Notes of every kind the reads tell apart.
    void conjuntoFeito()
    {
        for (const char *s : {
                 "INSERT INTO NOVRA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CNPJ, UF) VALUES (7, 'Frigorífico', '11.222.333/0001-81', 'TO')",
                 "INSERT INTO NOVRA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CNPJ, UF) VALUES (8, 'Curtume', '22.333.444/0001-90', 'MS')",
                 "INSERT INTO NOVRA_NFE.PARAMETROS (CODIGO_EMPRESA, VERSAO_XML) VALUES (7, '4.00')",
                 "INSERT INTO NOVRA_NFE.PARAMETROS (CODIGO_EMPRESA, VERSAO_XML) VALUES (8, '3.10')",
                 "INSERT INTO NOVRA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, ID_ENTIDADE) VALUES (31, 'Rodo Boi', 520)",
                 "INSERT INTO NOVRA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, ID_ENTIDADE) VALUES (32, 'Sem e-mail', 529)",
                 // The addressee's billing e-mails (one of another type, one Null), the carrier's two.
                 "INSERT INTO NOVRA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, TIPO_MAIL, EMAIL) VALUES (81, 510, 'FA', 'compras@boigordo.com.br')",
                 "INSERT INTO NOVRA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, TIPO_MAIL, EMAIL) VALUES (82, 520, 'FA', 'frete@rodoboi.com.br')",
                 "INSERT INTO NOVRA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, TIPO_MAIL, EMAIL) VALUES (83, 510, 'CO', 'diretoria@boigordo.com.br')",
                 "INSERT INTO NOVRA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, TIPO_MAIL, EMAIL) VALUES (84, 510, 'FA', 'fiscal@boigordo.com.br')",
                 "INSERT INTO NOVRA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, TIPO_MAIL, EMAIL) VALUES (85, 520, 'FA', 'cte@rodoboi.com.br')",
                 "INSERT INTO NOVRA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, TIPO_MAIL, EMAIL) VALUES (86, 510, 'FA', NULL)",
                 // Several payment parts, a '90', its parts registered between another note's.
                 "INSERT INTO NOVRA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, NUMERO_DOCUMENTO, TIPO_DOCUMENTO, FORMA_EMISSAO, CHAVE_ACESSO, "
                 "DATA_EMISSAO, DATA_SAIDA_ENTRADA, ID_ENTIDADE_DEST, SEQUENCIAL_TRANSPORTADORA, VALOR_TOTAL, DESC_MEIO_PAGAMENTO_SEFAZ, CNPJ_INTERMEDIADOR) "
                 "VALUES (401, 7, 1401, 1, 1, '17261211222333000181550010000014011000014016', TO_DATE('10/12/2026 08:30:00', 'DD/MM/YYYY HH24:MI:SS'), "
                 "TO_DATE('10/12/2026 09:00:00', 'DD/MM/YYYY HH24:MI:SS'), 510, 31, 100, 'Pix da loja', '33444555000122')",
                 "INSERT INTO NOVRA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, NUMERO_DOCUMENTO, TIPO_DOCUMENTO, FORMA_EMISSAO, VALOR_TOTAL, "
                 "ID_ENTIDADE_DEST, SEQUENCIAL_TRANSPORTADORA) VALUES (406, 7, 1406, 1, 1, 70, 529, 32)",
                 "INSERT INTO NOVRA_NFE.NOTA_FISCAL_PAGAMENTO (ID_NOTA_FISCAL_PAGAMENTO, ID_NOTA_FISCAL, FORMA_PGTO_SEFAZ, VALOR) VALUES (91, 401, '01', 60)",
                 "INSERT INTO NOVRA_NFE.NOTA_FISCAL_PAGAMENTO (ID_NOTA_FISCAL_PAGAMENTO, ID_NOTA_FISCAL, FORMA_PGTO_SEFAZ, VALOR) VALUES (92, 406, '04', 70)",
                 "INSERT INTO NOVRA_NFE.NOTA_FISCAL_PAGAMENTO (ID_NOTA_FISCAL_PAGAMENTO, ID_NOTA_FISCAL, FORMA_PGTO_SEFAZ, VALOR) VALUES (93, 401, '90', 15)",
                 "INSERT INTO NOVRA_NFE.NOTA_FISCAL_PAGAMENTO (ID_NOTA_FISCAL_PAGAMENTO, ID_NOTA_FISCAL, FORMA_PGTO_SEFAZ, VALOR) VALUES (94, 406, '17', 0.5)",
                 "INSERT INTO NOVRA_NFE.NOTA_FISCAL_PAGAMENTO (ID_NOTA_FISCAL_PAGAMENTO, ID_NOTA_FISCAL, FORMA_PGTO_SEFAZ, VALOR) VALUES (95, 401, '03', 25)",
                 // No payment parts: its own form; another purpose; an entry note with Nulls; in contingency.
                 "INSERT INTO NOVRA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, NUMERO_DOCUMENTO, TIPO_DOCUMENTO, FORMA_EMISSAO, FORMA_PGTO_SEFAZ, "
                 "VALOR_TOTAL, ID_ENTIDADE_DEST, JUSTIFICATIVA_CONTINGENCIA, DATA_CONTINGENCIA, CHAVE_ACESSO) VALUES (402, 7, 1402, 1, 4, '15', 250.75, 530, "
                 "'Falha de comunicação com a SEFAZ', TO_DATE('11/12/2026 14:05:00', 'DD/MM/YYYY HH24:MI:SS'), '17261211222333000181550010000014024000014023')",
                 "INSERT INTO NOVRA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, NUMERO_DOCUMENTO, TIPO_DOCUMENTO, FINALIDADE_EMISSAO, VALOR_TOTAL, "
                 "SEQUENCIAL_TRANSPORTADORA) VALUES (403, 7, 1403, 1, 4, 80, 31)",
                 "INSERT INTO NOVRA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, TIPO_DOCUMENTO, DESC_MEIO_PAGAMENTO_SEFAZ) VALUES (404, 7, 0, 'Outros')",
                 // A layout-3 company's note with a part; a note of no company; one outside the batch.
                 "INSERT INTO NOVRA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, NUMERO_DOCUMENTO, TIPO_DOCUMENTO, VALOR_TOTAL) VALUES (405, 8, 1405, 1, 40)",
                 "INSERT INTO NOVRA_NFE.NOTA_FISCAL_PAGAMENTO (ID_NOTA_FISCAL_PAGAMENTO, ID_NOTA_FISCAL, FORMA_PGTO_SEFAZ, VALOR) VALUES (96, 405, '01', 40)",
                 "INSERT INTO NOVRA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, ID_ENTIDADE_DEST) VALUES (407, 510)",
                 "INSERT INTO NOVRA_NFE.NOTA_FISCAL_PAGAMENTO (ID_NOTA_FISCAL_PAGAMENTO, ID_NOTA_FISCAL, FORMA_PGTO_SEFAZ, VALOR) VALUES (97, 407, '02', 9)",
                 "INSERT INTO NOVRA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, NUMERO_DOCUMENTO, ID_ENTIDADE_DEST, SEQUENCIAL_TRANSPORTADORA) "
                 "VALUES (408, 7, 1408, 510, 31)",
                 "INSERT INTO NOVRA_NFE.NOTA_FISCAL_PAGAMENTO (ID_NOTA_FISCAL_PAGAMENTO, ID_NOTA_FISCAL, FORMA_PGTO_SEFAZ, VALOR) VALUES (98, 408, '05', 12)",
             })
            sql(s);
    }

    // The batches: every note in parts of a batch's size, each part out of the keys' order and
    // with a key no note has; the last note of the database left out of them.
    std::vector<std::vector<int>> lotes(std::vector<int> &fora)
    {
        std::vector<int> notas;
        for (const auto &l : database->host().connection().execute(QStringLiteral("SELECT ID_NOTA_FISCAL FROM NOVRA_NFE.NOTA_FISCAL ORDER BY 1 DESC"), {}).result.rows)
            notas.push_back(l.at(0).toInt());
        fora = {notas.front()};
        notas.erase(notas.begin());
        std::vector<std::vector<int>> partes;
        for (size_t i = 0; i < notas.size(); i += size_t(edoc_sql::LeituraLote::kLote - 1)) {
            std::vector<int> p(notas.begin() + std::ptrdiff_t(i), notas.begin() + std::ptrdiff_t(std::min(notas.size(), i + size_t(edoc_sql::LeituraLote::kLote - 1))));
            std::swap(p.front(), p.back());
            p.push_back(999999);
            partes.push_back(std::move(p));
        }
        return partes;
    }

    // Each note's rows of the batch's reading of `lote` against the former statement's for it
    // alone (its key bound as `chave`, with `outros`); the batch's columns after the former's
    // (its order) are left out, `sem` are the columns the batch leaves Null. Returns the rows found.
    int compara(const QString &lote, const char *antes, const QString &chave, const edoc_sql::Leitura::Parametros &outros,
                const std::vector<int> &sem = {}, int relogio = -1)
    {
        int linhasLidas = 0;
        std::vector<int> fora;
        for (const std::vector<int> &notas : lotes(fora)) {
            const edoc_sql::LeituraLote novo(lote, notas, outros);
            const edoc_sql::Leitura &n = novo.leitura();
            std::vector<int> todas = notas;
            todas.insert(todas.end(), fora.begin(), fora.end());
            for (const int id : todas) {
                SCOPED_TRACE(id);
                edoc_sql::Leitura::Parametros binds = outros;
                binds.prepend({chave, id});
                const edoc_sql::Leitura velha(QString::fromLatin1(antes), binds);
                const std::vector<int> &linhas = novo.linhas(id);
                const bool doLote = std::find(fora.begin(), fora.end(), id) == fora.end();
                EXPECT_EQ(int(linhas.size()), doLote ? velha.linhas() : 0);
                if (!doLote || int(linhas.size()) != velha.linhas())
                    continue;
                EXPECT_GE(n.colunas(), velha.colunas() + 1);
                for (int c = 0; c < velha.colunas() && c + 1 < n.colunas(); ++c)
                    EXPECT_EQ(n.nome(c + 1).toUpper().toStdString(), velha.nome(c).toUpper().toStdString()) << c;
                for (int r = 0; r < velha.linhas(); ++r) {
                    ++linhasLidas;
                    for (int c = 0; c < velha.colunas() && c + 1 < n.colunas(); ++c) {
                        const int b = linhas[size_t(r)];
                        if (std::find(sem.begin(), sem.end(), c) != sem.end()) {
                            EXPECT_TRUE(n.nulo(b, c + 1)) << velha.nome(c).toStdString();
                        } else if (c == relogio) {
                            // The clocks of two reads: a few seconds apart at most.
                            EXPECT_LE(std::abs(n.dataHora(b, c + 1).secsTo(velha.dataHora(r, c))), 5);
                        } else {
                            EXPECT_EQ(n.nulo(b, c + 1), velha.nulo(r, c)) << velha.nome(c).toStdString() << " row " << r;
                            EXPECT_EQ(n.texto(b, c + 1).toStdString(), velha.texto(r, c).toStdString()) << velha.nome(c).toStdString() << " row " << r;
                        }
                    }
                }
            }
        }
        return linhasLidas;
    }

    std::unique_ptr<TestDatabase> database;
};

}  // namespace

TEST_P(NFeLoteLeituras, KeysAndDatesAsEachNotesKeyRead)
{
    // The flags (columns 9 to 15) are read apart for a batch; the clock is the read's.
    const int linhas = compara(edoc_sql::chavesLoteNFe(), kChaveAntes, QStringLiteral("n"), {}, {9, 10, 11, 12, 13, 14, 15}, 16);
    EXPECT_GE(linhas, GetParam() ? 2 : 7);
}

TEST_P(NFeLoteLeituras, PaymentPartsAsEachNotesOwn)
{
    // Without and with the intermediary's indicator sent, its CNPJ and the technical notes in force.
    int linhas = 0;
    for (const edoc_sql::Leitura::Parametros &binds : {
             edoc_sql::Leitura::Parametros{{QStringLiteral("ENVIOU_B25C"), QStringLiteral("0")},
                                           {QStringLiteral("CNPJ_INTERMED"), QVariant()},
                                           {QStringLiteral("V110"), 0},
                                           {QStringLiteral("V120"), 0}},
             edoc_sql::Leitura::Parametros{{QStringLiteral("ENVIOU_B25C"), QStringLiteral("1")},
                                           {QStringLiteral("CNPJ_INTERMED"), QStringLiteral("33444555000122")},
                                           {QStringLiteral("V110"), 1},
                                           {QStringLiteral("V120"), 1}},
         })
        linhas += compara(edoc_sql::pagamentosLoteNFe(), kPagamentosAntes, QStringLiteral("ID_NOTA_FISCAL"), binds);
    // The made set: 401's three parts, one each of 402, 403 and 404, 406's two and 407's one, twice
    // (405's company is of layout 3; 408 is outside).
    if (!GetParam())
        EXPECT_EQ(linhas, 2 * (3 + 1 + 1 + 1 + 2 + 1));
    else
        EXPECT_GT(linhas, 0);
}

TEST_P(NFeLoteLeituras, EmailsAsEachNotesOwn)
{
    const int linhas = compara(edoc_sql::emailsLoteNFe(), kEmailsAntes, QStringLiteral("ID_NOTA"), {});
    // The made set: 401 three of the addressee's and two of the carrier's, 403 the carrier's two, 407
    // the addressee's three (408 is outside). The demo's notes have none.
    if (!GetParam())
        EXPECT_EQ(linhas, 5 + 2 + 3);
}

INSTANTIATE_TEST_SUITE_P(Servidor, NFeLoteLeituras, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool> &i) { return i.param ? "Demo" : "Feito"; });

// A batch's keys, payment parts and e-mails are sought by its notes: no table is read whole.
TEST_P(NFeLoteLeituras, BatchReadsSeekTheirRowsByTheNotes)
{
    if (GetParam())
        GTEST_SKIP() << "plans are read on the made set";
    QStringList lugares;
    db::ParamList binds;
    for (int i = 0; i < edoc_sql::LeituraLote::kLote; ++i) {
        lugares << QStringLiteral(":LOTE_%1").arg(i);
        binds.push_back(db::Param{QStringLiteral("LOTE_%1").arg(i), i < 3 ? QVariant(401 + i) : QVariant(QMetaType(QMetaType::Int))});
    }
    for (const char *p : {"ENVIOU_B25C", "CNPJ_INTERMED", "V110", "V120"})
        binds.push_back(db::Param{QString::fromLatin1(p), QVariant()});
    for (QString sql : {edoc_sql::chavesLoteNFe(), edoc_sql::pagamentosLoteNFe(), edoc_sql::emailsLoteNFe()}) {
        sql.replace(QLatin1String("(:LOTE)"), QLatin1Char('(') + lugares.join(QStringLiteral(", ")) + QLatin1Char(')'));
        const QStringList plano = dynamic_cast<oracle::Session &>(database->host().connection()).queryPlan(sql, binds);
        EXPECT_TRUE(planReadsWhole(plano).isEmpty()) << qPrintable(plano.join(QLatin1Char('\n')));
    }
}
