// The MDF-e's TX2 text against golden files (the technical notes in force and before their
// dates), the groups that come and go with the data, the formats and the technical-note checks.
#include "MdfeFixture.h"
#include "PresencaLote.h"
#include "TestSupport.h"
#include "sys/FormatSettings.h"
#include "QueryPlan.h"
#include "TestDatabase.h"
#include "edoc/U_eDoc_SQL.h"
#include "oracle/Session.h"

#include <QFile>

#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace {

class MdfeTx2 : public MdfeFixture {
protected:
    QString texto(int id, double lote = 1234)
    {
        TMDFe m;
        m.id_mdfe = id;
        workspace()->gerarTX2MDFe(m, lote);
        return m.MDFe.join(QStringLiteral("\n")) + QLatin1Char('\n');
    }
    QStringList linhas(int id) { return texto(id).split(QLatin1Char('\n'), Qt::SkipEmptyParts); }
    // Documents numbered from `primeiro` on, each (manifest, model type, town's id or NULL), with a key, a number and a series.
    void documentos(int primeiro, const std::vector<std::tuple<int, int, const char *>> &linhas)
    {
        for (const auto &[mdfe, tipo, cidade] : linhas)
            host(QStringLiteral("INSERT INTO NOVRA_FIS.MDFE_DOCUMENTO (ID_MDFE_DOCUMENTO, ID_MDFE, MODELO_TIPO, MUNICIPIO_DESCARREGAMENTO_ID, CHAVE_ACESSO, "
                                "NUMERO_DOCUMENTO, SERIE) VALUES (%1, %2, %3, %4, '17261211222333000181550010000012341000012349', %1, '1')")
                     .arg(primeiro++)
                     .arg(mdfe)
                     .arg(tipo)
                     .arg(QLatin1String(cidade)));
    }
    void confere(const QString &atual, const QString &nome)
    {
        const QString caminho = testFixturePath(QStringLiteral("edoc/golden/") + nome);
        if (qEnvironmentVariableIsSet("NOVRA_WRITE_GOLDEN")) {
            QFile out(caminho);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(atual.toUtf8());
        }
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << caminho.toStdString();
        EXPECT_EQ(atual.toStdString(), QString::fromUtf8(f.readAll()).toStdString());
    }
};

// A batch's unloading towns, as the statement read them before it took each document's town
// once: the reference the statement now is run beside.
const char *const kMunicipiosAntes =
    "SELECT /*PRG#4221*/ D.ID_MDFE LOTE, C.CODIGO_MUNICIPIO_IBGE cMunDescarga_46, MAX(C.DESCRICAO) xMunDescarga_47, 0 FIM\n"
    "  FROM NOVRA_FIS.MDFE_DOCUMENTO D\n"
    "  JOIN NOVRA_FIN.CIDADE C ON C.ID_CIDADE = D.MUNICIPIO_DESCARREGAMENTO_ID\n"
    " WHERE D.ID_MDFE IN (:LOTE)\n"
    " GROUP BY D.ID_MDFE, C.CODIGO_MUNICIPIO_IBGE ORDER BY D.ID_MDFE, C.CODIGO_MUNICIPIO_IBGE";

// Both statements' rows for the manifests `ids`, the batch's keys in place: the number of rows.
int confereMunicipios(db::Connection &conexao, const QList<int> &ids)
{
    QStringList lugares;
    db::ParamList binds;
    for (int i = 0; i < ids.size(); ++i) {
        lugares << QStringLiteral(":L%1").arg(i);
        binds.push_back(db::Param{QStringLiteral("L%1").arg(i), ids[i]});
    }
    auto le = [&](QString sql) {
        sql.replace(QLatin1String("(:LOTE)"), QLatin1Char('(') + lugares.join(QStringLiteral(", ")) + QLatin1Char(')'));
        return conexao.execute(sql, binds);
    };
    const db::ExecResult antes = le(QString::fromUtf8(kMunicipiosAntes)), agora = le(edoc_sql::mdfeMunicipiosDescarga());
    EXPECT_EQ(agora.result.columns.size(), antes.result.columns.size());
    for (size_t c = 0; c < std::min(agora.result.columns.size(), antes.result.columns.size()); ++c)
        EXPECT_EQ(agora.result.columns[c].name, antes.result.columns[c].name);
    EXPECT_EQ(agora.result.rows, antes.result.rows);
    return int(agora.result.rows.size());
}

// The towns come from the documents' own index: neither the documents nor the towns are read whole.
TEST_F(MdfeTx2, UnloadingTownsAsTheFormerStatementReadThroughAnIndex)
{
    for (int id = 1; id <= 4; ++id)
        mdfe(id, 40 + id, QStringLiteral("172612112223330001815800100000004%11000000020").arg(id));
    // Two towns of one IBGE code under other names; a document without a town, one of a town
    // not registered, several of one town, a manifest without documents, a kind outside 1 to 4.
    host("INSERT INTO NOVRA_FIN.CIDADE (ID_CIDADE, DESCRICAO, UF, CODIGO_MUNICIPIO_IBGE) VALUES (903, 'Araguaína', 'TO', 1702109)");
    host("INSERT INTO NOVRA_FIN.CIDADE (ID_CIDADE, DESCRICAO, UF, CODIGO_MUNICIPIO_IBGE) VALUES (904, 'Araguaina (TO)', 'TO', 1702109)");
    documentos(501, {{1, 1, "901"}, {1, 3, "901"}, {1, 3, "901"}, {1, 4, "902"}, {1, 3, "NULL"}, {1, 3, "999"}, {2, 3, "903"}, {2, 1, "904"},
                     {2, 3, "902"}, {2, 2, "903"}, {4, 9, "902"}});
    db::Connection &conexao = database.host().connection();
    // 901 and 902 for the first; 1702109 (one row, the greater name) and 902 for the second; 902 for the fourth.
    EXPECT_EQ(confereMunicipios(conexao, {1, 2, 3, 4}), 5);
    const db::ExecResult r = conexao.execute(edoc_sql::mdfeMunicipiosDescarga().replace(QLatin1String("(:LOTE)"), QLatin1String("(2)")), {});
    ASSERT_EQ(r.result.rows.size(), 2u);
    EXPECT_EQ(r.result.rows[0][2].toString(), QStringLiteral("Araguaína"));

    // The plan with the batch's fifty places, most of them Null, as the writer binds them.
    QStringList lugares;
    db::ParamList binds;
    for (int i = 0; i < 50; ++i) {
        lugares << QStringLiteral(":LOTE_%1").arg(i);
        binds.push_back(i < 4 ? db::Param{QStringLiteral("LOTE_%1").arg(i), i + 1} : db::Param{QStringLiteral("LOTE_%1").arg(i), QVariant(QMetaType(QMetaType::Int))});
    }
    const QStringList plano = dynamic_cast<oracle::Session &>(conexao).queryPlan(
        edoc_sql::mdfeMunicipiosDescarga().replace(QLatin1String("(:LOTE)"), QLatin1Char('(') + lugares.join(QStringLiteral(", ")) + QLatin1Char(')')), binds);
    ASSERT_FALSE(plano.isEmpty());
    QStringList lidas;  // the tables (SQLite's "SCAN D" is the level of distinct towns)
    for (const QString &nome : planReadsWhole(plano))
        if (nome == QLatin1String("mdfe_documento") || nome == QLatin1String("cidade") || nome == QLatin1String("c"))
            lidas << nome;
    EXPECT_TRUE(lidas.isEmpty()) << qPrintable(plano.join(QLatin1Char('\n')));
    EXPECT_TRUE(plano.join(QLatin1Char('\n')).contains(QLatin1String("IX_MDFE_DOCUMENTO_DESCARGA"), Qt::CaseInsensitive)) << qPrintable(plano.join(QLatin1Char('\n')));

    TestDatabase demo(true);
    QList<int> ids;
    for (const auto &linha : demo.host().connection().execute(QStringLiteral("SELECT ID_MDFE FROM NOVRA_FIS.MDFE ORDER BY ID_MDFE"), {}).result.rows)
        ids << linha[0].toInt();
    ASSERT_FALSE(ids.isEmpty());
    EXPECT_GT(confereMunicipios(demo.host().connection(), ids), 0);
}

// The former statement of a batch's manifests and groups, which counted each group's rows: the
// reference the statement that asks whether each has a row runs beside.
#define CONTA_ANTES(tabela) "(SELECT COUNT(*) FROM NOVRA_FIS." tabela " X WHERE X.ID_MDFE = M.ID_MDFE)"
#define CONTA_PAGAMENTO_ANTES(tabela)                                                                       \
    "(SELECT COUNT(*) FROM NOVRA_FIS." tabela " X JOIN NOVRA_FIS.MDFE_PAGAMENTO_FRETE P\n"                  \
    "    ON P.ID_MDFE_PAGAMENTO_FRETE = X.ID_MDFE_PAGAMENTO_FRETE WHERE P.ID_MDFE = M.ID_MDFE)"
#define CONTA_DOCUMENTOS_ANTES(tipo) "(SELECT COUNT(*) FROM NOVRA_FIS.MDFE_DOCUMENTO X WHERE X.ID_MDFE = M.ID_MDFE AND X.MODELO_TIPO = " tipo ")"
const char *const kPresencaAntes =
    "SELECT /*PRG#4221*/ M.ID_MDFE LOTE, M.CODIGO_EMPRESA, M.CHAVE_ACESSO, NVL(M.MODELO_CODIGO_DOCUMENTO, '58') MODELO,\n"
    "       " CONTA_ANTES("MDFE_LOCAL_CARREGAMENTO") " CARREGAMENTOS, " CONTA_ANTES("MDFE_UF_PERCURSO") " PERCURSOS,\n"
    "       " CONTA_ANTES("MDFE_DOCUMENTO") " DOCUMENTOS, " CONTA_DOCUMENTOS_ANTES("1") " CTES, " CONTA_DOCUMENTOS_ANTES("2") " CTS,\n"
    "       " CONTA_DOCUMENTOS_ANTES("3") " NFES, " CONTA_DOCUMENTOS_ANTES("4") " NFS,\n"
    "       " CONTA_ANTES("MDFE_LACRE") " LACRES, " CONTA_ANTES("MDFE_CIOT") " CIOTS, " CONTA_ANTES("MDFE_MOTORISTA") " CONDUTORES,\n"
    "       CASE WHEN M.VEICULO2_CODIGO IS NULL THEN 0 ELSE 1 END + CASE WHEN M.VEICULO3_CODIGO IS NULL THEN 0 ELSE 1 END\n"
    "         + CASE WHEN M.VEICULO4_CODIGO IS NULL THEN 0 ELSE 1 END REBOQUES,\n"
    "       " CONTA_ANTES("MDFE_VALE_PEDAGIO") " VALES, " CONTA_ANTES("MDFE_CONTRATANTE") " CONTRATANTES, " CONTA_ANTES("MDFE_SEGURO") " SEGUROS,\n"
    "       " CONTA_ANTES("MDFE_PAGAMENTO_FRETE") " PAGAMENTOS, " CONTA_PAGAMENTO_ANTES("MDFE_COMPONENTES_PAG_FRETE") " COMPONENTES,\n"
    "       " CONTA_PAGAMENTO_ANTES("MDFE_PAGAMENTO_PRAZO") " PRAZOS\n"
    "  FROM NOVRA_FIS.MDFE M\n"
    " WHERE M.ID_MDFE IN (:LOTE)";

// The former statement's counts of each kind of document (CTES, CTS, NFES, NFS) against the
// header's quantities the writer now asks instead (the unloading towns are read for every
// manifest): the count where the former counted some, Null where it counted none. Returns how many
// quantities were given.
int confereQuantidades(db::Connection &conexao, const QList<int> &ids)
{
    const db::ExecResult antes = lePresencaLote(conexao, QString::fromUtf8(kPresencaAntes), ids),
                         cabecalho = lePresencaLote(conexao, edoc_sql::mdfeCabecalhoLote(), ids);
    auto lugar = [](const db::ExecResult &r, const char *nome) {
        for (size_t c = 0; c < r.result.columns.size(); ++c)
            if (r.result.columns[c].name.compare(QLatin1String(nome), Qt::CaseInsensitive) == 0)
                return c;
        ADD_FAILURE() << "no column " << nome;
        return size_t(0);
    };
    QHash<int, const std::vector<QVariant> *> doCabecalho;
    for (const auto &linha : cabecalho.result.rows)
        doCabecalho.insert(linha[0].toInt(), &linha);
    EXPECT_EQ(cabecalho.result.rows.size(), antes.result.rows.size());
    int dadas = 0;
    for (const auto &linha : antes.result.rows) {
        const std::vector<QVariant> *h = doCabecalho.value(linha[0].toInt());
        EXPECT_NE(h, nullptr) << "manifest " << linha[0].toInt();
        if (!h)
            continue;
        for (const auto &[contagem, quantidade] : {std::pair{"CTES", "QCTE_69"}, {"CTS", "QCT_70"}, {"NFES", "QNFE_71"}, {"NFS", "QNF_72"}}) {
            const qlonglong contados = linha[lugar(antes, contagem)].toLongLong();
            const QVariant &dada = (*h)[lugar(cabecalho, quantidade)];
            if (contados == 0) {
                EXPECT_TRUE(dada.isNull()) << quantidade << " of manifest " << linha[0].toInt();
            } else {
                EXPECT_EQ(dada.toString(), QString::number(contados)) << quantidade << " of manifest " << linha[0].toInt();
                ++dadas;
            }
        }
    }
    return dadas;
}

// Each group of few rows is flagged exactly where the former statement counted rows (the trailers
// still counted), and each kind of document is given by the header where it counted some: a full
// manifest, bare ones with one group each, documents of each model type and of one outside them,
// a payment without components or terms, and the demo's manifests; batches with and without the
// full one (a group with no row in the batch, or rows for one of its manifests only).
TEST_F(MdfeTx2, BatchGroupsAreFlaggedWhereTheFormerStatementCountedRows)
{
    mdfeCompleto(1);
    for (int id = 2; id <= 7; ++id)
        mdfe(id, 50 + id, QStringLiteral("172612112223330001815800100000005%11000000020").arg(id));
    int n = 800;
    for (const auto &[mdfe, tipo] : std::vector<std::pair<int, const char *>>{{2, "1"}, {2, "1"}, {3, "2"}, {3, "4"}, {4, "3"}, {5, "9"}, {5, "NULL"}})
        host(QStringLiteral("INSERT INTO NOVRA_FIS.MDFE_DOCUMENTO (ID_MDFE_DOCUMENTO, ID_MDFE, MODELO_TIPO, MUNICIPIO_DESCARREGAMENTO_ID, CHAVE_ACESSO) "
                            "VALUES (%1, %2, %3, 901, '17261211222333000181550010000012341000012349')")
                 .arg(++n)
                 .arg(mdfe)
                 .arg(QLatin1String(tipo)));
    host("INSERT INTO NOVRA_FIS.MDFE_LACRE VALUES (811, 4, 'L-9')");
    host("INSERT INTO NOVRA_FIS.MDFE_MOTORISTA (ID_MDFE_MOTORISTA, ID_MDFE, NOME, CPF) VALUES (812, 5, 'Ana', '12345678909')");
    host("INSERT INTO NOVRA_FIS.MDFE_PAGAMENTO_FRETE (ID_MDFE_PAGAMENTO_FRETE, ID_MDFE, ID_RESPONSAVEL_PAGAMENTO, VALOR_CONTRATO, TIPO_PAGAMENTO) "
         "VALUES (813, 6, 701, 100, 0)");
    host("UPDATE NOVRA_FIS.MDFE SET VEICULO3_CODIGO = 13 WHERE ID_MDFE = 7");
    const QSet<QString> grupos{"CARREGAMENTOS", "PERCURSOS", "LACRES", "CIOTS", "CONDUTORES", "VALES",
                               "CONTRATANTES", "SEGUROS", "PAGAMENTOS", "COMPONENTES", "PRAZOS"};
    const QSet<QString> documentos{"DOCUMENTOS", "CTES", "CTS", "NFES", "NFS"};
    // The full one flags all eleven; 4: seals; 5: drivers; 6: payments; 2, 3 and 7: none.
    db::Connection &conexao = database.host().connection();
    const QList<int> ids{1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_EQ(conferePresenca(conexao, QString::fromUtf8(kPresencaAntes), edoc_sql::mdfePresencaLote(), ids, grupos, documentos, {"AGORA"}), 11 + 1 + 1 + 1);
    // Without the full one most groups have no row in the batch, a few have rows for one manifest.
    EXPECT_EQ(conferePresenca(conexao, QString::fromUtf8(kPresencaAntes), edoc_sql::mdfePresencaLote(), ids.mid(1), grupos, documentos, {"AGORA"}), 1 + 1 + 1);
    EXPECT_EQ(conferePresenca(conexao, QString::fromUtf8(kPresencaAntes), edoc_sql::mdfePresencaLote(), {4}, grupos, documentos, {"AGORA"}), 1);
    // The full one has all four kinds; 2: CT-e (two); 3: CT and NF; 4: NF-e; 5: none of them.
    EXPECT_EQ(confereQuantidades(conexao, ids), 4 + 1 + 2 + 1);

    conferePresencaNaDemo(QStringLiteral("SELECT ID_MDFE FROM NOVRA_FIS.MDFE ORDER BY ID_MDFE"), QString::fromUtf8(kPresencaAntes), edoc_sql::mdfePresencaLote(), grupos,
                          documentos, {"AGORA"});
    TestDatabase demo(true);
    QList<int> daDemo;
    for (const auto &linha : demo.host().connection().execute(QStringLiteral("SELECT ID_MDFE FROM NOVRA_FIS.MDFE ORDER BY ID_MDFE"), {}).result.rows)
        daDemo << linha[0].toInt();
    int dadas = 0;
    for (qsizetype i = 0; i < daDemo.size(); i += 50)
        dadas += confereQuantidades(demo.host().connection(), daDemo.mid(i, 50));
    EXPECT_GT(dadas, 0);
}

TEST_F(MdfeTx2, FullManifestMatchesItsGoldenTextWithTheNotesInForce)
{
    mdfeCompleto(1);
    TMDFe m;
    m.id_mdfe = 1;
    workspace()->gerarTX2MDFe(m, 1234);
    confere(m.MDFe.join(QStringLiteral("\n")) + QLatin1Char('\n'), QStringLiteral("mdfe_completo.tx2"));
    EXPECT_EQ(m.chave_acesso, kChaveMDFe);
    // The text as sent is kept on the manifest.
    EXPECT_EQ(hostScalar("SELECT ARQUIVO_TX2 FROM NOVRA_FIS.MDFE WHERE ID_MDFE = 1").toString(), m.MDFe.join("\r\n"));
}

TEST_F(MdfeTx2, BeforeTheNotesDatesBankKeysAndNoNewKeys)
{
    mdfeCompleto(1);
    notasFuturas();
    const QString t = texto(1);
    confere(t, QStringLiteral("mdfe_antes_notas.tx2"));
    EXPECT_FALSE(t.contains("PIX_215"));
    EXPECT_TRUE(t.contains("CODBANCO_191=001"));
    EXPECT_FALSE(t.contains("CATEGCOMBVEIC_RODO_213"));
}

TEST_F(MdfeTx2, BareManifestWritesNoEmptyGroups)
{
    mdfe(2, 46, QStringLiteral("17261211222333000181580010000000461000000020"));
    const QStringList l = linhas(2);
    for (const char *grupo : {"incluirinfMunCarrega", "incluirinfPercurso", "incluirinfMunDescarga", "incluirlacres", "INCLUIRINFCIOT", "incluircondutor",
                              "incluirveicReboque", "incluirdisp", "INCLUIRINFCONTRATANTE", "incluirseg", "incluirinfPag", "incluirComp", "incluirinfPrazo"})
        EXPECT_FALSE(l.contains(QString::fromLatin1(grupo))) << grupo;
    EXPECT_EQ(l.first(), "incluirenviMDFe");
    EXPECT_EQ(l.mid(1, 2), QStringList({"idLote=1234", "versao=3.00"}));
    EXPECT_TRUE(l.contains("incluirRodo"));
    // No key without a value.
    for (const QString &x : l)
        EXPECT_FALSE(x.endsWith(QLatin1Char('=')) && !x.startsWith("HASHCSRT_184=")) << x.toStdString();
}

TEST_F(MdfeTx2, ContractingPartyOnlyWithoutCompleteCiotAndTollVoucher)
{
    mdfe(3, 47, QStringLiteral("17261211222333000181580010000000471000000036"));
    host("INSERT INTO NOVRA_FIS.MDFE_CONTRATANTE VALUES (1, 3, '12345678909', NULL, 'Fulano', NULL, 'C-9', 100)");
    host("INSERT INTO NOVRA_FIS.MDFE_CIOT VALUES (1, 3, NULL, '33444555000166')");  // incomplete
    QStringList l = linhas(3);
    const int i = int(l.indexOf("INCLUIRINFCONTRATANTE"));
    ASSERT_GE(i, 0);
    EXPECT_EQ(l.mid(i, 6), QStringList({"INCLUIRINFCONTRATANTE", "CPF_RODO_172=12345678909", "XNOME_210=Fulano", "NROCONTRATO_219=C-9",
                                        "VCONTRATOGLOBAL_220=100.00", "SALVARINFCONTRATANTE"}));
    EXPECT_FALSE(l.contains("INCLUIRINFCIOT"));
    host("INSERT INTO NOVRA_FIS.MDFE_VALE_PEDAGIO (ID_MDFE_VALE_PEDAGIO, ID_MDFE, VALOR) VALUES (1, 3, 10)");
    EXPECT_FALSE(linhas(3).contains("INCLUIRINFCONTRATANTE"));
    host("DELETE FROM NOVRA_FIS.MDFE_VALE_PEDAGIO");
    host("UPDATE NOVRA_FIS.MDFE_CIOT SET REGISTRO_CIOT = '1'");
    l = linhas(3);
    EXPECT_FALSE(l.contains("INCLUIRINFCONTRATANTE"));
    EXPECT_TRUE(l.contains("CIOT_RODO_3=000000000001"));
}

TEST_F(MdfeTx2, FormatsOfHeaderValues)
{
    mdfe(2, 46, QStringLiteral("17261211222333000181580010000000461000000020"));
    const QStringList l = linhas(2);
    EXPECT_TRUE(l.contains("INFCPL_80=Romaneio 100 Carga refrigerada"));
    EXPECT_TRUE(l.contains("VCARGA_73=12345.60"));
    EXPECT_TRUE(l.contains("QCARGA_75=12500.5001"));
    EXPECT_TRUE(l.contains("DHEMI_14=2026-12-10T08:30:00-03:00"));
    EXPECT_TRUE(l.contains("CMDF_11=00000002"));
    EXPECT_TRUE(l.contains("TPTRANSP_20=1"));
    EXPECT_TRUE(l.contains("CEP_37=77800000"));
    EXPECT_TRUE(l.contains("NCM_203=02013000"));
    EXPECT_TRUE(l.contains("TPCARGA_200=05"));
    host("UPDATE NOVRA_FIS.MDFE SET TIPO_TRANSPORTADOR = 'XYZ' WHERE ID_MDFE = 2");
    for (const QString &x : linhas(2))
        EXPECT_FALSE(x.startsWith("TPTRANSP_20=")) << x.toStdString();
}

// A value the query leaves as a number is written with a decimal point under either separator.
TEST_F(MdfeTx2, NumbersLeftAsTheyAreCarryAPointUnderTheBrazilianLocale)
{
    mdfeCompleto(1);
    const QChar antes = sys::formatSettings().DecimalSeparator;
    for (const QChar separador : {QLatin1Char(','), QLatin1Char('.')}) {
        sys::formatSettings().DecimalSeparator = separador;
        const QStringList l = linhas(1);
        EXPECT_TRUE(l.contains("VCARGA_56=800.5")) << QString(separador).toStdString();
    }
    sys::formatSettings().DecimalSeparator = antes;
}

TEST_F(MdfeTx2, MissingKeyRaisesAndStoresNothing)
{
    mdfe(4, 48, QString());
    TMDFe m;
    m.id_mdfe = 4;
    try {
        workspace()->gerarTX2MDFe(m, 1);
        FAIL() << "no error";
    } catch (const std::exception &e) {
        EXPECT_STREQ(e.what(), "Atenção! A Chave de acesso não foi gerada corretamente!");
    }
    EXPECT_TRUE(hostScalar("SELECT ARQUIVO_TX2 FROM NOVRA_FIS.MDFE WHERE ID_MDFE = 4").isNull());
    // No parameters row for the company: no header row, the same refusal.
    mdfe(5, 49, QStringLiteral("17261211222333000181580010000000491000000050"));
    host("UPDATE NOVRA_FIS.MDFE SET CODIGO_EMPRESA = 9 WHERE ID_MDFE = 5");
    m.id_mdfe = 5;
    EXPECT_THROW(workspace()->gerarTX2MDFe(m, 1), std::exception);
    EXPECT_TRUE(hostScalar("SELECT ARQUIVO_TX2 FROM NOVRA_FIS.MDFE WHERE ID_MDFE = 5").isNull());
}

TEST_F(MdfeTx2, WithoutTechnicianCodeNeitherCsrtFieldAndARedLine)
{
    mdfe(2, 46, QStringLiteral("17261211222333000181580010000000461000000020"));
    QStringList l = linhas(2);
    EXPECT_TRUE(l.contains("IDCSRT_183=1"));
    EXPECT_TRUE(l.contains("HASHCSRT_184=" + TF_eDoc::hashCSRT(QString::fromLatin1(kCsrt), QStringLiteral("17261211222333000181580010000000461000000020"))));
    sys::setSetting(QStringLiteral("edoc/csrt_1"), QVariant());
    l = linhas(2);
    for (const QString &x : l)
        EXPECT_FALSE(x.startsWith("IDCSRT_183") || x.startsWith("HASHCSRT_184")) << x.toStdString();
    EXPECT_TRUE(workspace()->RichProgresso->Lines().join(QLatin1Char(10)).contains("CSRT"));
    EXPECT_FALSE(workspace()->RichProgresso->Lines().join(QLatin1Char(10)).contains(QString::fromLatin1(kCsrt)));
}

// A batch reads each table once for all its manifests: each must still get the text (and the
// stored copy) it gets alone, whatever its neighbours hold, the notes in force its own.
TEST_F(MdfeTx2, BatchGivesEachManifestTheTextItGetsAlone)
{
    mdfeCompleto(1);
    mdfeCompleto(3);
    mdfe(2, 46, QStringLiteral("17261211222333000181580010000000461000000020"));
    // Of another model: no note in force, so its payment keeps the bank and its road no category.
    mdfeCompleto(4);
    host("UPDATE NOVRA_FIS.MDFE SET MODELO_CODIGO_DOCUMENTO = '59' WHERE ID_MDFE = 4");
    TF_eDoc *f = workspace();
    QHash<int, QString> sozinho;
    for (int id : {1, 2, 3, 4})
        sozinho[id] = texto(id, 77);
    host("UPDATE NOVRA_FIS.MDFE SET ARQUIVO_TX2 = NULL");

    std::vector<TMDFe> mdfes(4);
    const std::vector<int> ordem{4, 2, 1, 3};
    std::vector<TMDFe *> lote;
    for (size_t i = 0; i < ordem.size(); ++i) {
        mdfes[i].id_mdfe = ordem[i];
        lote.push_back(&mdfes[i]);
    }
    std::vector<int> prontos;
    f->gerarTX2MDFes(lote, 77, [&](TMDFe &m) { prontos.push_back(m.id_mdfe); });
    EXPECT_EQ(prontos, ordem);
    for (const TMDFe &m : mdfes) {
        SCOPED_TRACE(m.id_mdfe);
        EXPECT_EQ((m.MDFe.join(QStringLiteral("\n")) + QLatin1Char('\n')).toStdString(), sozinho.value(m.id_mdfe).toStdString());
        EXPECT_EQ(hostScalar(QStringLiteral("SELECT ARQUIVO_TX2 FROM NOVRA_FIS.MDFE WHERE ID_MDFE = %1").arg(m.id_mdfe)).toString(), m.MDFe.join("\r\n"));
    }
    // The notes were those of each manifest's model; the bare one has no groups of rows.
    EXPECT_TRUE(sozinho.value(1).contains("PIX_215="));
    EXPECT_FALSE(sozinho.value(4).contains("PIX_215="));
    EXPECT_TRUE(sozinho.value(4).contains("CODBANCO_191=001"));
    for (const char *grupo : {"incluirinfMunCarrega", "incluirinfPercurso", "incluirinfMunDescarga", "incluirlacres", "INCLUIRINFCIOT", "incluircondutor",
                              "incluirveicReboque", "incluirdisp", "incluirseg", "INCLUIRNAVER", "incluirinfPag", "incluirComp", "incluirinfPrazo"}) {
        EXPECT_TRUE(sozinho.value(3).contains(QString::fromLatin1(grupo))) << grupo;
        EXPECT_FALSE(sozinho.value(2).contains(QString::fromLatin1(grupo))) << grupo;
    }
}

// A manifest without a key stops the batch: those before it keep their stored text and are
// handed on, it and those after it are neither, and those after it are not begun.
// Parts written one after another (a part reads with its own the reads the previous one needed):
// after a full manifest, a bare one, one under other notes (another model), documents of other
// kinds, and back; every manifest's text is the same whatever part it is in and whatever came
// before (nothing foreseen, foreseen for nothing, not foreseen, foreseen under other notes).
TEST_F(MdfeTx2, PartsAfterOthersGiveEachManifestItsOwnText)
{
    mdfeCompleto(1);
    mdfe(2, 46, QStringLiteral("17261211222333000181580010000000461000000020"));
    mdfeCompleto(3);
    host("UPDATE NOVRA_FIS.MDFE SET MODELO_CODIGO_DOCUMENTO = '59' WHERE ID_MDFE = 3");
    mdfe(5, 47, QStringLiteral("17261211222333000181580010000000471000000030"));
    documentos(701, {{5, 1, "901"}, {5, 2, "902"}, {5, 4, "901"}});
    const std::vector<std::vector<int>> partes{{1}, {2}, {3}, {5}, {1, 2}, {3, 5}, {2}, {1, 3, 5}, {5}, {1}, {3}, {2, 5}};
    QHash<int, QString> primeiro;
    int vistos = 0;
    for (const std::vector<int> &parte : partes) {
        std::vector<TMDFe> mdfes(parte.size());
        std::vector<TMDFe *> lote;
        for (size_t i = 0; i < parte.size(); ++i) {
            mdfes[i].id_mdfe = parte[i];
            lote.push_back(&mdfes[i]);
        }
        workspace()->gerarTX2MDFes(lote, 9);
        for (const TMDFe &m : mdfes) {
            const QString t = m.MDFe.join(QLatin1Char('\n'));
            if (!primeiro.contains(m.id_mdfe)) {
                primeiro.insert(m.id_mdfe, t);
                continue;
            }
            EXPECT_EQ(t.toStdString(), primeiro.value(m.id_mdfe).toStdString()) << "manifest " << m.id_mdfe << " in a part of " << parte.size();
            ++vistos;
        }
    }
    EXPECT_EQ(vistos, 17 - 4);
    // The manifests differ where the guess could mislead: groups, notes, kinds of documents.
    EXPECT_TRUE(primeiro.value(1).contains("PIX_215="));
    EXPECT_FALSE(primeiro.value(3).contains("PIX_215="));
    EXPECT_TRUE(primeiro.value(3).contains("incluirinfPag"));
    EXPECT_FALSE(primeiro.value(2).contains("incluirinfPag"));
    EXPECT_TRUE(primeiro.value(5).contains("incluirinfCTe") && primeiro.value(5).contains("incluirinfCT\n") && primeiro.value(5).contains("incluirinfNF\n"));
    EXPECT_FALSE(primeiro.value(2).contains("incluirinfCTe"));
}

// One batch of manifests each with documents of some kinds (or of a kind never written, or none):
// each text writes its own documents of each kind and a group for each of its documents' towns,
// whatever the other manifests of the batch hold.
TEST_F(MdfeTx2, BatchWritesEachManifestsOwnKindsOfDocuments)
{
    // (manifest, model type, town)
    const std::vector<std::tuple<int, int, const char *>> lidos{{11, 1, "901"}, {11, 1, "901"}, {12, 2, "901"}, {12, 2, "902"},
                                                                {13, 3, "902"}, {14, 4, "901"}, {14, 3, "901"}, {15, 9, "902"}};
    for (int id = 11; id <= 16; ++id)
        mdfe(id, 60 + id, QStringLiteral("172612112223330001815800100000006%11000000020").arg(id - 10));
    documentos(601, lidos);
    std::vector<TMDFe> mdfes(6);
    std::vector<TMDFe *> lote;
    for (int i = 0; i < 6; ++i) {
        mdfes[size_t(i)].id_mdfe = 11 + i;
        lote.push_back(&mdfes[size_t(i)]);
    }
    workspace()->gerarTX2MDFes(lote, 5);
    const char *const grupos[] = {nullptr, "incluirinfCTe", "incluirinfCT", "incluirinfNFe", "incluirinfNF"};
    for (const TMDFe &m : mdfes) {
        SCOPED_TRACE(m.id_mdfe);
        std::map<int, int> deTipo;
        std::set<std::string> cidades;
        for (const auto &[mdfe, tipo, cidade] : lidos)
            if (mdfe == m.id_mdfe) {
                ++deTipo[tipo];
                cidades.insert(cidade);
            }
        for (int tipo = 1; tipo <= 4; ++tipo)
            EXPECT_EQ(m.MDFe.count(QString::fromLatin1(grupos[tipo])), deTipo[tipo]) << grupos[tipo];
        EXPECT_EQ(m.MDFe.count(QStringLiteral("incluirinfMunDescarga")), int(cidades.size()));
    }
}

TEST_F(MdfeTx2, BatchStopsAtAManifestWithoutKeyKeepingThoseBefore)
{
    mdfe(2, 46, QStringLiteral("17261211222333000181580010000000461000000020"));
    mdfe(4, 48, QString());
    mdfeCompleto(1);
    std::vector<TMDFe> mdfes(3);
    mdfes[0].id_mdfe = 2;
    mdfes[1].id_mdfe = 4;
    mdfes[2].id_mdfe = 1;
    std::vector<int> prontos, iniciados;
    EXPECT_THROW(workspace()->gerarTX2MDFes(
                     {&mdfes[0], &mdfes[1], &mdfes[2]}, 5, [&](TMDFe &m) { prontos.push_back(m.id_mdfe); },
                     [&](TMDFe &m) { iniciados.push_back(m.id_mdfe); }),
                 std::exception);
    EXPECT_EQ(prontos, std::vector<int>{2});
    EXPECT_EQ(iniciados, (std::vector<int>{2, 4}));
    EXPECT_EQ(hostScalar("SELECT ARQUIVO_TX2 FROM NOVRA_FIS.MDFE WHERE ID_MDFE = 2").toString(), mdfes[0].MDFe.join("\r\n"));
    EXPECT_FALSE(mdfes[0].MDFe.isEmpty());
    EXPECT_TRUE(hostScalar("SELECT ARQUIVO_TX2 FROM NOVRA_FIS.MDFE WHERE ID_MDFE = 4").isNull());
    EXPECT_TRUE(hostScalar("SELECT ARQUIVO_TX2 FROM NOVRA_FIS.MDFE WHERE ID_MDFE = 1").isNull());
}

// --- The header and the first vehicle in one reading -----------------------------------------

#define FMT2 "'FM99999999999990.00'"
// The former header and vehicle statements, each a reading of its own: the references the header
// that gives both runs beside.
const char *const kCabecalhoAntes =
    "SELECT /*PRG#4221*/ V.ID_MDFE LOTE, '3.00' versao_2, 'MDFe' || V.CHAVE_ACESSO id_3, LPAD(V.EMITENTE_UF_CODIGO_IBGE, 2, '0') cUF_5,\n"
    "       V.TIPO_AMBIENTE tpAmb_6, V.TIPO_EMITENTE tpEmit_7,\n"
    "       CASE V.TIPO_TRANSPORTADOR WHEN 'ETC' THEN 1 WHEN 'TAC' THEN 2 WHEN 'CTC' THEN 3 ELSE NULL END tpTransp_20,\n"
    "       LPAD(V.MODELO_CODIGO_DOCUMENTO, 2, '0') mod_8, V.SERIE serie_9, V.NUMERO_MDFE nMDF_10, LPAD(V.ID_MDFE, 8, '0') cMDF_11,\n"
    "       V.CHAVE_ACESSO_DIGITO cDV_12, V.MODALIDADE_TRANSPORTE modal_13,\n"
    "       CASE WHEN V.DATA_EMISSAO IS NULL THEN NULL\n"
    "            ELSE TO_CHAR(V.DATA_EMISSAO, 'YYYY-MM-DD') || 'T' || TO_CHAR(V.DATA_EMISSAO, 'HH24:MI:SS') || SESSIONTIMEZONE END dhEmi_14,\n"
    "       V.FORMA_EMISSAO tpEmis_15, V.PROCESSO_EMISSAO procEmi_16, V.PROCESSO_EMISSAO_VERSAO verProc_17,\n"
    "       V.UF_CARREGAMENTO_INICIAL UFIni_18, V.UF_DESCARREGAMENTO_FINAL UFFim_19,\n"
    "       V.EMITENTE_CNPJ CNPJ_26, V.EMITENTE_INSCRICAO_ESTADUAL IE_27, V.EMITENTE_RAZAO_SOCIAL xNome_28, V.EMITENTE_NOME_FANTASIA xFant_29,\n"
    "       V.EMITENTE_ENDERECO xLgr_31, V.EMITENTE_ENDERECO_NUMERO nro_32, V.EMITENTE_COMPLEMENTO xCpl_33, V.EMITENTE_BAIRRO xBairro_34,\n"
    "       LPAD(V.EMITENTE_MUNICIPIO_CODIGO, 7, '0') cMun_35, V.EMITENTE_MUNICIPIO_NOME xMun_36, NOVRA.SO_NUMERO(V.EMITENTE_CEP) CEP_37,\n"
    "       V.EMITENTE_UF UF_38, V.EMITENTE_FONE fone_39, V.EMITENTE_EMAIL email_40, V.PROCESSO_EMISSAO_VERSAO versaoModal_42,\n"
    "       CASE WHEN V.TOTAL_QUANTIDADE_CTE = 0 THEN NULL ELSE REPLACE(TO_CHAR(V.TOTAL_QUANTIDADE_CTE), ',', '.') END qCTe_69,\n"
    "       CASE WHEN V.TOTAL_QUANTIDADE_CT = 0 THEN NULL ELSE REPLACE(TO_CHAR(V.TOTAL_QUANTIDADE_CT), ',', '.') END qCT_70,\n"
    "       CASE WHEN V.TOTAL_QUANTIDADE_NFE = 0 THEN NULL ELSE REPLACE(TO_CHAR(V.TOTAL_QUANTIDADE_NFE), ',', '.') END qNFe_71,\n"
    "       CASE WHEN V.TOTAL_QUANTIDADE_NF = 0 THEN NULL ELSE REPLACE(TO_CHAR(V.TOTAL_QUANTIDADE_NF), ',', '.') END qNF_72,\n"
    "       TRIM(TO_CHAR(V.TOTAL_VALOR_MERCADORIA_TRANSP, " FMT2 ")) vCarga_73, V.TOTAL_UNIDADE_MEDIDA_CARGA cUnid_74,\n"
    "       TRIM(TO_CHAR(V.TOTAL_PESO_BRUTO_CARGA + 0.0001, 'FM99999999999990.0000')) qCarga_75,\n"
    "       V.INFORMACAO_FISCO infAdFisco_79, V.INFORMACAO_COMPLEMENTAR infCpl_80, LPAD(V.TIPO_CARGA, 2, '0') tpCarga_200,\n"
    "       V.PRODUTO_PREDOMINANTE xProd_201, V.CEAN cEAN_202, NOVRA.SO_NUMERO(CF.CODIGO_NCM) NCM_203,\n"
    "       NOVRA.SO_NUMERO(V.CEP_INICIAL) CEP_204, NOVRA.SO_NUMERO(V.CEP_FINAL) CEP_207,\n"
    "       P.CNPJ_RESP_TECNICO CNPJ_179, P.CONTATO_RESP_TECNICO XCONTATO_180, P.EMAIL_RESP_TECNICO EMAIL_181, P.FONE_RESP_TECNICO FONE_182,\n"
    "       P.ID_CSRT_RESP_TECNICO idCSRT_183, NULL hashCSRT_184, NVL(P.ENVIA_HASH_RESP_TECNICO, 0) FIM\n"
    "  FROM NOVRA_FIS.V_MDFE V\n"
    "  JOIN NOVRA_NFE.PARAMETROS P ON P.CODIGO_EMPRESA = V.CODIGO_EMPRESA\n"
    "  LEFT JOIN NOVRA_FIS.CLASSIFICACAO_FISCAL CF ON CF.ID_CLASSIFICACAO_FISCAL = V.ID_CLASSIFICACAO_FISCAL\n"
    " WHERE V.ID_MDFE IN (:LOTE)";

const char *const kRodoviarioAntes =
    "SELECT /*PRG#4221*/ V.ID_MDFE LOTE, LPAD(V.RNTRC, 8, '0') RNTRC_rodo_2, V.VEICULO1_CODIGO cInt_rodo_5, V.VEICULO1_PLACA placa_rodo_6,\n"
    "       V.VEICULO1_TARA tara_rodo_7, V.VEICULO1_CAPACIDADEKG capKG_rodo_8, V.VEICULO1_CAPACIDADEM3 capM3_rodo_9,\n"
    "       CASE WHEN NVL(V.VEICULO1_OUTRO_PROPRIETARIO, 0) <> 0 AND V.VEICULO1_PROPRIETARIO_TIPO = 'F' THEN V.VEICULO1_PROPRIETARIO_CPF_CNPJ END CPF_rodo_28,\n"
    "       CASE WHEN NVL(V.VEICULO1_OUTRO_PROPRIETARIO, 0) <> 0 AND V.VEICULO1_PROPRIETARIO_TIPO = 'J' THEN V.VEICULO1_PROPRIETARIO_CPF_CNPJ END CNPJ_rodo_29,\n"
    "       CASE WHEN NVL(V.VEICULO1_OUTRO_PROPRIETARIO, 0) <> 0 THEN LPAD(V.VEICULO1_PROPRIETARIO_RNTC, 8, '0') END RNTRC_rodo_11,\n"
    "       CASE WHEN NVL(V.VEICULO1_OUTRO_PROPRIETARIO, 0) <> 0 THEN V.VEICULO1_PROPRIETARIO_NOME END xNome_rodo_30,\n"
    "       CASE WHEN NVL(V.VEICULO1_OUTRO_PROPRIETARIO, 0) <> 0 THEN V.VEICULO1_PROPRIETARIO_IE END IE_rodo_31,\n"
    "       CASE WHEN NVL(V.VEICULO1_OUTRO_PROPRIETARIO, 0) <> 0 THEN V.VEICULO1_PROPRIETARIO_UF END UF_rodo_32,\n"
    "       CASE WHEN NVL(V.VEICULO1_OUTRO_PROPRIETARIO, 0) <> 0 THEN '2' END tpProp_33,\n"
    "       V.VEICULO1_TIPO_RODADO tpRod_rodo_34, V.VEICULO1_TIPO_CARROCERIA tpCar_rodo_35, V.VEICULO1_UF UF_rodo_36,\n"
    "       CASE WHEN :NT_2021_001 = 1 THEN LPAD((SELECT MAX(VP.COMBINACAO_VEICULAR) FROM NOVRA_FIS.MDFE_VALE_PEDAGIO VP\n"
    "                                              WHERE VP.ID_MDFE = V.ID_MDFE), 2, '0') END CATEGCOMBVEIC_RODO_213,\n"
    "       0 FIM\n"
    "  FROM NOVRA_FIS.V_MDFE V WHERE V.ID_MDFE IN (:LOTE)";
#undef FMT2

// The header statement beside the two former ones over `ids`: the same manifests; up to FIM the
// former header's columns under their names and values, then the former vehicle's (read with
// 2021.001 in force, as the writer leaves the combination out where it is not). Returns how many
// vehicle values were given (so a caller can see the set reached them).
int confereCabecalhoRodoviario(db::Connection &conexao, const QList<int> &ids)
{
    const db::ExecResult agora = lePresencaLote(conexao, edoc_sql::mdfeCabecalhoLote(), ids),
                         cabecalho = lePresencaLote(conexao, QString::fromUtf8(kCabecalhoAntes), ids),
                         rodoviario = lePresencaLote(conexao, QString::fromUtf8(kRodoviarioAntes), ids, {db::Param{QStringLiteral("NT_2021_001"), 1}});
    const size_t nCabecalho = cabecalho.result.columns.size(), nRodoviario = rodoviario.result.columns.size() - 2;  // without LOTE and FIM
    EXPECT_EQ(agora.result.columns.size(), nCabecalho + nRodoviario);
    if (agora.result.columns.size() != nCabecalho + nRodoviario)
        return 0;
    for (size_t c = 0; c < agora.result.columns.size(); ++c)
        EXPECT_EQ(agora.result.columns[c].name.toUpper(),
                  (c < nCabecalho ? cabecalho.result.columns[c] : rodoviario.result.columns[c - nCabecalho + 1]).name.toUpper());
    QHash<int, const std::vector<QVariant> *> doCabecalho, doRodoviario;
    for (const auto &linha : cabecalho.result.rows)
        doCabecalho.insert(linha[0].toInt(), &linha);
    for (const auto &linha : rodoviario.result.rows)
        doRodoviario.insert(linha[0].toInt(), &linha);
    EXPECT_EQ(agora.result.rows.size(), cabecalho.result.rows.size());
    int dados = 0;
    for (const auto &linha : agora.result.rows) {
        const int id = linha[0].toInt();
        const std::vector<QVariant> *h = doCabecalho.value(id), *r = doRodoviario.value(id);
        EXPECT_TRUE(h && r) << "manifest " << id;
        if (!h || !r)
            continue;
        for (size_t c = 0; c < linha.size(); ++c) {
            const QVariant &antes = c < nCabecalho ? (*h)[c] : (*r)[c - nCabecalho + 1];
            EXPECT_EQ(linha[c].isNull(), antes.isNull()) << qPrintable(agora.result.columns[c].name) << " of manifest " << id;
            EXPECT_EQ(linha[c].toString(), antes.toString()) << qPrintable(agora.result.columns[c].name) << " of manifest " << id;
            dados += c >= nCabecalho && !antes.isNull();
        }
    }
    return dados;
}

// A full manifest (trailers, a toll voucher's combination), a bare one, first vehicles of another
// owner (a person, a firm, a flag without owner data), none, two vouchers of different
// combinations, a manifest whose company has no parameters (no header: the text stops there), and
// the demo's manifests.
TEST_F(MdfeTx2, HeaderGivesTheFormerHeaderAndVehicleRows)
{
    mdfeCompleto(1);
    for (int id = 2; id <= 7; ++id)
        mdfe(id, 60 + id, QStringLiteral("172612112223330001815800100000006%11000000030").arg(id));
    host("UPDATE NOVRA_FIS.MDFE SET VEICULO1_OUTRO_PROPRIETARIO = 1, VEICULO1_PROPRIETARIO_TIPO = 'F', VEICULO1_PROPRIETARIO_CPF_CNPJ = '12345678909', "
         "VEICULO1_PROPRIETARIO_RNTC = '4455', VEICULO1_PROPRIETARIO_NOME = 'Dono', VEICULO1_PROPRIETARIO_IE = 'ISENTO', VEICULO1_PROPRIETARIO_UF = 'GO' "
         "WHERE ID_MDFE = 3");
    host("UPDATE NOVRA_FIS.MDFE SET VEICULO1_OUTRO_PROPRIETARIO = 1, VEICULO1_PROPRIETARIO_TIPO = 'J', VEICULO1_PROPRIETARIO_CPF_CNPJ = '44555666000177', "
         "VEICULO1_PROPRIETARIO_RNTC = '12345678', VEICULO1_PROPRIETARIO_NOME = 'Frota SA', VEICULO1_PROPRIETARIO_UF = 'TO' WHERE ID_MDFE = 4");
    host("UPDATE NOVRA_FIS.MDFE SET VEICULO1_OUTRO_PROPRIETARIO = 0, VEICULO1_PROPRIETARIO_TIPO = 'F', VEICULO1_PROPRIETARIO_CPF_CNPJ = '12345678909' "
         "WHERE ID_MDFE = 5");
    host("UPDATE NOVRA_FIS.MDFE SET VEICULO1_CODIGO = NULL, RNTRC = NULL WHERE ID_MDFE = 6");
    host("INSERT INTO NOVRA_FIS.MDFE_VALE_PEDAGIO VALUES (871, 7, '11111111000111', '11222333000181', 'VP-1', 10, '01', 3)");
    host("INSERT INTO NOVRA_FIS.MDFE_VALE_PEDAGIO VALUES (872, 7, '11111111000111', '11222333000181', 'VP-2', 20, '01', 11)");
    host("UPDATE NOVRA_FIS.MDFE SET CODIGO_EMPRESA = 9 WHERE ID_MDFE = 2");
    // Quantities of two digits and of one beside none of the other kinds.
    std::vector<std::tuple<int, int, const char *>> notas(12, {5, 3, "902"});
    notas.insert(notas.end(), 2, {5, 2, "902"});
    documentos(9501, notas);
    db::Connection &conexao = database.host().connection();
    const QList<int> ids{1, 2, 3, 4, 5, 6, 7, 8};
    // 2 has no header; the others' vehicles give RNTRC, code, plate, tare, capacities, wheels, body
    // and state as their data has them, 3 and 4 their owners, 1 and 7 a combination.
    EXPECT_GT(confereCabecalhoRodoviario(conexao, ids), 5 * 6);
    EXPECT_EQ(lePresencaLote(conexao, edoc_sql::mdfeCabecalhoLote(), ids).result.rows.size(), size_t(7 - 1));  // 8 is no manifest

    TestDatabase demo(true);
    QList<int> daDemo;
    for (const auto &linha : demo.host().connection().execute(QStringLiteral("SELECT ID_MDFE FROM NOVRA_FIS.MDFE ORDER BY ID_MDFE"), {}).result.rows)
        daDemo << linha[0].toInt();
    ASSERT_FALSE(daDemo.isEmpty());
    int dados = 0;
    for (qsizetype i = 0; i < daDemo.size(); i += 50)
        dados += confereCabecalhoRodoviario(demo.host().connection(), daDemo.mid(i, 50));
    EXPECT_GT(dados, 0);
}

// --- Vigency --------------------------------------------------------------------------------

// A note is in force from its day on, by the server's clock: asked of one manifest, and in a
// batch's text (the vehicle's combination is written under 2021.001 only).
TEST_F(MdfeTx2, VigencyDatesAroundTheCutAndToday)
{
    mdfeCompleto(1);
    mdfe(2, 46, QStringLiteral("17261211222333000181580010000000461000000020"));
    TF_eDoc *f = workspace();
    const struct {
        const char *data;
        bool vigente;
    } casos[] = {{"TO_DATE('01/01/2021', 'DD/MM/YYYY')", false}, {"TRUNC(SYSDATE)", true}, {"TRUNC(SYSDATE) + 1", false},
                 {"TO_DATE('02/01/2021', 'DD/MM/YYYY')", true}};
    for (const auto &c : casos) {
        host(QStringLiteral("UPDATE NOVRA_PDV.NOTA_TECNICA_VIGENCIA SET DATA_VIGENCIA = %1 WHERE CODIGO_NOTA_TECNICA = '2021.001'").arg(QLatin1String(c.data)));
        f->m_vigencias.clear();
        EXPECT_EQ(f->nt2021001VigenteMDFe(2), c.vigente) << c.data;
        f->m_vigencias.clear();
        TMDFe m;
        m.id_mdfe = 1;
        f->gerarTX2MDFe(m, 1);
        EXPECT_EQ(m.MDFe.join(QLatin1Char('\n')).contains(QLatin1String("CATEGCOMBVEIC_RODO_213=")), c.vigente) << c.data;
    }
    host("DELETE FROM NOVRA_PDV.NOTA_TECNICA_VIGENCIA WHERE CODIGO_NOTA_TECNICA = '2021.001'");
    f->m_vigencias.clear();
    EXPECT_FALSE(f->nt2021001VigenteMDFe(2));  // no date at all
}

TEST_F(MdfeTx2, UnknownManifestFallsBackWithoutAskingTheDatabase)
{
    TF_eDoc *f = workspace();
    EXPECT_EQ(f->dataVigenciaNotaTecnicaMDFe(QStringLiteral("2021.001"), 999, 1.01), QDateTime(QDate(2021, 1, 1), QTime(0, 0)));
    EXPECT_TRUE(f->m_vigencias.isEmpty());
    EXPECT_FALSE(f->notaTecnicaVigenteMDFe(QStringLiteral("2021.001"), 999, 1.01));
}

TEST_F(MdfeTx2, ModelAndEnvironmentAsked)
{
    mdfe(2, 46, QStringLiteral("17261211222333000181580010000000461000000020"));
    host("UPDATE NOVRA_FIS.MDFE SET MODELO_CODIGO_DOCUMENTO = NULL WHERE ID_MDFE = 2");
    host("INSERT INTO NOVRA_PDV.NOTA_TECNICA_VIGENCIA (CODIGO_NOTA_TECNICA, VERSAO, MODELO_DOCUMENTO, AMBIENTE, DATA_VIGENCIA) "
         "VALUES ('2021.001', 1.01, '58', 'H', TO_DATE('05/05/2021', 'DD/MM/YYYY'))");
    TF_eDoc *f = workspace();
    double empresa = 0;
    QString modelo;
    ASSERT_TRUE(f->dadosMDFe(2, empresa, modelo));
    EXPECT_EQ(modelo, "58");
    EXPECT_EQ(empresa, 1);
    EXPECT_EQ(f->dataVigenciaNotaTecnicaMDFe(QStringLiteral("2021.001"), 2, 1.01).date(), QDate(2021, 6, 1));  // empty caption: "P"
    f->lblAmbiente->SetCaption(QStringLiteral("Homologação"));
    EXPECT_EQ(f->dataVigenciaNotaTecnicaMDFe(QStringLiteral("2021.001"), 2, 1.01).date(), QDate(2021, 5, 5));
}

}  // namespace
