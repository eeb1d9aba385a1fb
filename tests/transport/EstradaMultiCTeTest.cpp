// The multi-CT-e road on a fresh demo database, through the workspace's own handlers with no SQL
// between the steps: the second company's load list 7251 (two authorised NF-e, carried by
// Expresso Bandeirantes of São Paulo) is opened as billing opens it, sent to the
// transport-management system, cancelled there with its reason, sent again as a new load; the
// system is restarted on its store; "Resolve" uploads both NF-e, fetches the two CT-e and the
// MDF-e, and books each authorised CT-e as an incoming note of the carrier's supplier with no
// window or box. Expected values come from the CT-e documents themselves (read here as the
// authority's layout) and from what the workflow's steps store.
#include "ScriptedDialogs.h"
#include "ScriptedModal.h"
#include "TestDatabase.h"
#include "TmsSimulator.h"
#include "module/Library.h"
#include "sys/Application.h"
#include "sys/Settings.h"
#include "transport/multicte/U_MultiCTe.h"
#include "transport/multicte/U_MultiCTeMotivoCancelamento.h"
#include "vcl/Forms.h"

#include <QDir>
#include <QDomDocument>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

const QString kCte = QStringLiteral("http://www.portalfiscal.inf.br/cte");
constexpr int kRomaneio = 7251;

class EstradaMultiCTe : public ::testing::Test {
protected:
    void SetUp() override
    {
        LibInit();
        database.writeSessionRows(database.connectionParams());
        DBSync(nullptr, database.host().Handle());
        sys::setSettingsFile(QDir(database.dir()).filePath(QStringLiteral("novra.ini")));
        // The demo's TMS speaks plain http on loopback, as scripts/tms-simulator allows it.
        sys::setSetting(QStringLiteral("tms/http_loopback"), true);
        inicia();
    }
    void TearDown() override
    {
        delete F_MultiCTe;
        F_MultiCTe = nullptr;
        Application()->OnException = nullptr;
        sys::setSettingsFile(QString());
        LibExit();
    }

    // The TMS (again) on its store beside the database, answering the console's token of the
    // company, and the console's address pointed at it, as scripts/tms-simulator starts it.
    void inicia()
    {
        sim.reset();
        sim = std::make_unique<TmsSimulator>(QDir(database.dir()).filePath(QStringLiteral("demo.tms")));
        sim->expectToken(valor(QStringLiteral("SELECT A.TOKEN FROM NOVRA_VEN.PARAMETROS P JOIN NOVRA_MAT.INTEGRACAO_API A "
                                              "ON A.ID_INTEGRACAO_API = P.ID_INTEGRACAO_API_MULTI_CTE WHERE P.CODIGO_EMPRESA = 2"))
                             .toString());
        database.host().connection().execute(
            QStringLiteral("UPDATE NOVRA_MAT.INTEGRACAO_API SET URL = :U WHERE ID_INTEGRACAO_API = "
                           "(SELECT ID_INTEGRACAO_API_MULTI_CTE FROM NOVRA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = 2)"),
            {db::Param{QStringLiteral("U"), sim->serviceUrl()}});
    }

    db::ExecResult sql(const QString &texto, const std::vector<db::Param> &p = {}) { return database.host().connection().execute(texto, p); }
    QVariant valor(const QString &texto, const std::vector<db::Param> &p = {})
    {
        const db::ExecResult r = sql(texto, p);
        return r.result.rows.empty() ? QVariant() : r.result.rows[0][0];
    }
    QString textos()
    {
        QStringList t;
        for (const DialogRequest &r : dialogs->shown)
            t << r.text;
        return t.join(QStringLiteral(" || "));
    }

    // The workspace as billing opens it for one load list: created, given the number, shown.
    TF_MultiCTe *abre()
    {
        delete F_MultiCTe;
        F_MultiCTe = CreateForm<TF_MultiCTe>();
        F_MultiCTe->FSequencialRomaneio = kRomaneio;
        F_MultiCTe->FormShow();
        return F_MultiCTe;
    }
    static QString log(TF_MultiCTe *f) { return f->reLog->toPlainText(); }

    // A CT-e document's text of its first element of this name (under `pai` when given).
    static QString texto(const QDomDocument &doc, const QString &nome, const QString &pai = QString())
    {
        QDomElement raiz = doc.documentElement();
        if (!pai.isEmpty())
            raiz = raiz.elementsByTagNameNS(kCte, pai).item(0).toElement();
        return raiz.elementsByTagNameNS(kCte, nome).item(0).toElement().text();
    }
    static long long centavos(const QString &v) { return std::llround(v.toDouble() * 100); }
    static long long centavos(const QVariant &v) { return std::llround(v.toDouble() * 100); }
    static QString digitos(QString s) { return s.remove(QRegularExpression(QStringLiteral("[^0-9]"))); }

    TestDatabase database{true};
    ScopedDialogs dialogs;
    ScopedModal modal;
    std::unique_ptr<TmsSimulator> sim;
};

TEST_F(EstradaMultiCTe, SentCancelledResentResolvedAndBookedAsTheCarriersIncomingNotes)
{
    const auto notas = sql(QStringLiteral("SELECT NF.ID_NOTA_FISCAL, NF.NUMERO_DOCUMENTO, NF.CHAVE_ACESSO, N.SEQUENCIAL_PEDIDO, NF.VALOR_TOTAL "
                                          "FROM NOVRA_MAT.NOTA_SAIDA N JOIN NOVRA_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL "
                                          "WHERE N.SEQUENCIAL_ROMANEIO = %1 ORDER BY NF.NUMERO_DOCUMENTO")
                               .arg(kRomaneio))
                           .result.rows;
    ASSERT_EQ(notas.size(), 2u);
    // The load list's carrier: the CT-e must be issued in its name and booked to its supplier.
    const auto transportadora = sql(QStringLiteral("SELECT TR.CGC, F.CODIGO_FORNECEDOR FROM NOVRA_VEN.ROMANEIO R "
                                                   "JOIN NOVRA_VEN.TRANSPORTADORA TR ON TR.SEQUENCIAL_TRANSPORTADORA = R.SEQUENCIAL_TRANSPORTADORA "
                                                   "JOIN NOVRA_MAT.FORNECEDOR F ON F.ID_ENTIDADE = TR.ID_ENTIDADE WHERE R.SEQUENCIAL_ROMANEIO = %1")
                                        .arg(kRomaneio))
                                    .result.rows;
    ASSERT_EQ(transportadora.size(), 1u);
    const QString cnpjTransportadora = digitos(transportadora[0][0].toString());
    const int fornecedor = transportadora[0][1].toInt();

    // 1. Never sent: the workspace waits for "Envia".
    TF_MultiCTe *f = abre();
    ASSERT_EQ(f->Q_NotasFiscais->rowCount(), 2);
    EXPECT_EQ(f->btnEnviarNFe->Caption(), QStringLiteral("Envia"));
    EXPECT_FALSE(f->btnResolveNFe->isEnabled());

    // 2. "Envia": one order per NF-e, the second closing the load, each order's protocols stored and
    // the load's protocol on the load list's live row.
    f->btnEnviarNFe->Click();
    ASSERT_EQ(f->btnEnviarNFe->Caption(), QStringLiteral("Reenvia")) << log(f).toStdString();
    for (const auto &n : notas)
        EXPECT_TRUE(log(f).contains(QStringLiteral("NFe: %1 adicionada a carga com sucesso!").arg(n[1].toString()))) << log(f).toStdString();
    const int primeiraCarga = valor(QStringLiteral("SELECT PROTOCOLO_INTEGRACAO FROM NOVRA_VEN.ROMANEIO_MULTICTE WHERE SEQUENCIAL_ROMANEIO = %1").arg(kRomaneio)).toInt();
    ASSERT_GT(primeiraCarga, 0);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(DISTINCT PROTOCOLO_INTEGRACAO) || '/' || MIN(PROTOCOLO_INTEGRACAO_CARGA) || '/' || MAX(INTEGRADO) "
                                   "FROM NOVRA_VEN.ITEM_MULTICTE WHERE SEQUENCIAL_ROMANEIO = %1")
                        .arg(kRomaneio))
                  .toString(),
              QStringLiteral("2/%1/0").arg(primeiraCarga));

    // 3. "Cancela" with its reason: the TMS cancels the load; its row is retired and the refresh
    // appends a live row holding only the situation reported, from which the list is sent anew.
    const QString motivo = QStringLiteral("Carga montada com o veículo errado.");
    modal->expect([&](TForm *form) {
        auto *d = qobject_cast<TF_MultiCTeMotivoCancelamento *>(form);
        EXPECT_TRUE(d);
        if (!d)
            return mrCancel;
        d->edtMotivo->setPlainText(motivo);
        d->B_Confirmar->Click();
        return mrNone;
    });
    f->btnCancelaNFe->Click();
    EXPECT_EQ(modal->pending(), 0);
    EXPECT_TRUE(log(f).contains(QStringLiteral("Consulta do Cancelamento de Carga realizada com sucesso!"))) << log(f).toStdString();
    const auto linhasCarga = sql(QStringLiteral("SELECT NVL(SITUACAO_CANCELAMENTO, '-'), NVL(TO_CHAR(PROTOCOLO_INTEGRACAO), '-'), SITUACAO_CARGA_MULTICTE, "
                                                "NVL(MOTIVO_CANCELAMENTO, '-') FROM NOVRA_VEN.ROMANEIO_MULTICTE WHERE SEQUENCIAL_ROMANEIO = %1 "
                                                "ORDER BY ID_ROMANEIO_MULTICTE")
                                     .arg(kRomaneio))
                                 .result.rows;
    ASSERT_EQ(linhasCarga.size(), 2u);
    EXPECT_EQ(linhasCarga[0][0].toString(), QStringLiteral("C"));
    EXPECT_EQ(linhasCarga[0][1].toInt(), primeiraCarga);
    EXPECT_EQ(linhasCarga[0][3].toString().trimmed(), motivo);
    EXPECT_EQ(linhasCarga[1][0].toString() + QLatin1Char('|') + linhasCarga[1][1].toString() + QLatin1Char('|') + linhasCarga[1][2].toString(),
              QStringLiteral("-|-|Cancelada"));
    EXPECT_EQ(f->btnEnviarNFe->Caption(), QStringLiteral("Reenvia"));
    EXPECT_EQ(f->Q_NotasFiscais->FieldByName(QStringLiteral("CTE_INTEGRADO"))->AsString(), QStringLiteral("NÃO"));

    // 4. "Reenvia": both notes again, a new load whose protocol the live row receives.
    f->btnEnviarNFe->Click();
    const int carga = valor(QStringLiteral("SELECT PROTOCOLO_INTEGRACAO FROM NOVRA_VEN.ROMANEIO_MULTICTE WHERE SEQUENCIAL_ROMANEIO = %1 "
                                           "AND SITUACAO_CANCELAMENTO IS NULL")
                                .arg(kRomaneio))
                          .toInt();
    ASSERT_GT(carga, 0) << log(f).toStdString();
    EXPECT_NE(carga, primeiraCarga);
    EXPECT_EQ(f->Q_Romaneio->FieldByName(QStringLiteral("PROTOCOLO_INTEGRACAO"))->AsInteger(), carga);

    // 5. The TMS is restarted on its store: it still holds the new load and its orders.
    inicia();
    f->B_LocalizaClick(f->B_Localiza);
    ASSERT_TRUE(f->btnResolveNFe->isEnabled());

    // 6. "Resolve": each NF-e uploaded and its token bound, the CT-e and the MDF-e fetched, each
    // authorised CT-e booked as an incoming note with no window or box.
    const size_t caixas = dialogs->shown.size();
    const qsizetype janelas = modal->shown.size();
    const bool tratador = bool(Application()->OnException);
    f->btnResolveNFeClick(f->btnResolveNFe);
    EXPECT_EQ(dialogs->shown.size(), caixas) << textos().toStdString();
    EXPECT_EQ(modal->shown.size(), janelas) << modal->shown.join(QLatin1Char(' ')).toStdString();
    const QString l = log(f);
    for (const auto &n : notas)
        EXPECT_TRUE(l.contains(QStringLiteral("Envio do XML da NFe: %1 realizado com sucesso!").arg(n[1].toString()))) << l.toStdString();
    EXPECT_TRUE(l.contains(QStringLiteral("Busca de CTEs por Carga realizada com sucesso!"))) << l.toStdString();
    EXPECT_TRUE(l.contains(QStringLiteral("Busca de MDFes por Carga realizada com sucesso!"))) << l.toStdString();
    EXPECT_EQ(l.count(QStringLiteral("Nota Fiscal de Entrada importada com sucesso.")), 2) << l.toStdString();
    EXPECT_FALSE(l.contains(QStringLiteral("Houveram inconsistências"))) << l.toStdString();
    EXPECT_EQ(f->Q_Romaneio->FieldByName(QStringLiteral("MDFE_SITUACAO"))->AsString(), QStringLiteral("A"));
    EXPECT_EQ(f->Q_Romaneio->FieldByName(QStringLiteral("MDFE_DESCRICAO_SITUACAO"))->AsString(), QStringLiteral("Autorizada"));
    EXPECT_TRUE(f->btnVisualizaCTe->isEnabled());
    EXPECT_TRUE(f->btnVisualizaMDFe->isEnabled());

    const QString empresa = digitos(valor(QStringLiteral("SELECT CGC FROM NOVRA_FIS.EMPRESA WHERE CODIGO_EMPRESA = 2")).toString());
    const QString razao = valor(QStringLiteral("SELECT RAZAO_SOCIAL FROM NOVRA_FIS.EMPRESA WHERE CODIGO_EMPRESA = 2")).toString();
    QStringList chavesCte;
    for (const auto &n : notas) {
        SCOPED_TRACE(n[1].toString().toStdString());
        const auto item = sql(QStringLiteral("SELECT INTEGRADO, TOKEN_NF, PROTOCOLO_INTEGRACAO_CARGA, CTE_NUMERO, CTE_SERIE, CTE_CHAVE_ACESSO, CTE_SITUACAO, "
                                             "CTE_XML, NVL(CTE_LOG_ERROS, '-'), TO_CHAR(CTE_DATA_EMISSAO, 'YYYY-MM-DD') FROM NOVRA_VEN.ITEM_MULTICTE "
                                             "WHERE SEQUENCIAL_ROMANEIO = :R AND SEQUENCIAL_PEDIDO = :P AND PROTOCOLO_INTEGRACAO_CARGA = :C"),
                              {db::Param{QStringLiteral("R"), kRomaneio}, db::Param{QStringLiteral("P"), n[3]}, db::Param{QStringLiteral("C"), carga}})
                              .result.rows;
        ASSERT_EQ(item.size(), 1u);
        const auto &i = item[0];
        EXPECT_EQ(i[0].toInt(), 1);
        EXPECT_FALSE(i[1].toString().isEmpty());
        EXPECT_EQ(i[6].toString(), QStringLiteral("A"));
        EXPECT_EQ(i[8].toString(), QStringLiteral("-"));

        // The CT-e as the authority's document: its key, number and series are those stored, it
        // carries this note's NF-e, and it is issued by the load list's carrier.
        QDomDocument cte;
        ASSERT_TRUE(cte.setContent(i[7].toString(), true));
        const QString chave = i[5].toString();
        chavesCte << chave;
        EXPECT_EQ(texto(cte, QStringLiteral("chCTe"), QStringLiteral("infProt")), chave);
        EXPECT_EQ(texto(cte, QStringLiteral("nCT")), i[3].toString());
        EXPECT_EQ(texto(cte, QStringLiteral("serie")), i[4].toString());
        EXPECT_EQ(texto(cte, QStringLiteral("chave"), QStringLiteral("infNFe")), n[2].toString());
        EXPECT_EQ(texto(cte, QStringLiteral("CNPJ"), QStringLiteral("emit")), cnpjTransportadora);
        EXPECT_EQ(chave.mid(6, 14), cnpjTransportadora);
        EXPECT_EQ(texto(cte, QStringLiteral("dhEmi")).left(10), i[9].toString());

        // Registered once among the received documents, as the import's register row.
        const auto registro = sql(QStringLiteral("SELECT CODIGO_EMPRESA, TIPO_CONSULTA, SERIE, NNF, SITUACAO_NFE, VALOR_TOTAL, CNPJ_EMITENTE, NOME_EMITENTE, "
                                                 "WEBSERVICE_RETORNO, CIENCIAOPERACAO_CONFIRMADA || XML_DOWNLOAD || XML_EXPORTADO || ARQUIVO_XML_INVALIDO || "
                                                 "CHAVE_IMPORTADAMANUAL FROM NOVRA_FIS.MDE_CONSULTARETORNO WHERE CHAVE = :C"),
                                  {db::Param{QStringLiteral("C"), chave}})
                                  .result.rows;
        ASSERT_EQ(registro.size(), 1u);
        const auto &r = registro[0];
        EXPECT_EQ(QStringLiteral("%1|%2|%3|%4|%5").arg(r[0].toInt()).arg(r[1].toString(), r[2].toString(), r[3].toString(), r[4].toString()),
                  QStringLiteral("2|CTE|%1|%2|A").arg(i[4].toString(), i[3].toString()));
        EXPECT_EQ(centavos(r[5]), centavos(n[4]));
        EXPECT_EQ(digitos(r[6].toString()), empresa);
        EXPECT_EQ(r[7].toString(), razao);
        EXPECT_EQ(r[8].toString(), QStringLiteral("Inserção Multi Cte"));
        EXPECT_EQ(r[9].toString(), QStringLiteral("SSSNN"));

        // The incoming note: of the carrier's supplier, under the company's multi-CT-e category,
        // numbered and valued as the CT-e.
        const auto nota = sql(QStringLiteral("SELECT SEQUENCIAL_NOTA_ENTRADA, CODIGO_FORNECEDOR, CODIGO_EMPRESA, SEQUENCIAL_CATEGORIA_ENTRADA, NOTA_ENTRADA, "
                                             "ESPECIE, VALOR_TOTAL FROM NOVRA_MAT.NOTA_ENTRADA WHERE CHAVE_ACESSO_NFE = :C"),
                              {db::Param{QStringLiteral("C"), chave}})
                              .result.rows;
        ASSERT_EQ(nota.size(), 1u) << l.toStdString();
        const QVariant s = nota[0][0];
        EXPECT_EQ(nota[0][1].toInt(), fornecedor);
        EXPECT_EQ(nota[0][2].toInt(), 2);
        EXPECT_EQ(nota[0][3].toInt(), valor(QStringLiteral("SELECT MULTICTE_CATEGORIA FROM NOVRA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = 2")).toInt());
        EXPECT_EQ(nota[0][4].toString(), texto(cte, QStringLiteral("nCT")));
        EXPECT_EQ(nota[0][5].toString(), QStringLiteral("CTe"));
        EXPECT_EQ(centavos(nota[0][6]), centavos(texto(cte, QStringLiteral("vTPrest"))));
        // Closed by the import, with nothing found against it.
        EXPECT_EQ(valor(QStringLiteral("SELECT SITUACAO FROM NOVRA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :S"), {db::Param{QStringLiteral("S"), s}})
                      .toString(),
                  QStringLiteral("F"));
        for (const auto &d : sql(QStringLiteral("SELECT DESCRICAO FROM NOVRA_MAT.NOTA_ENTRADA_DIVERGENCIA WHERE SEQUENCIAL_NOTA_ENTRADA = :S"),
                                 {db::Param{QStringLiteral("S"), s}})
                                 .result.rows)
            ADD_FAILURE() << "divergence: " << d[0].toString().toStdString();

        // One item per freight component, at its value; the components add up to the service.
        const QDomNodeList comps = cte.elementsByTagNameNS(kCte, QStringLiteral("Comp"));
        QStringList esperados;
        long long soma = 0;
        for (int c = 0; c < comps.size(); ++c) {
            const QString v = comps.item(c).toElement().elementsByTagNameNS(kCte, QStringLiteral("vComp")).item(0).toElement().text();
            esperados << QString::number(centavos(v));
            soma += centavos(v);
        }
        esperados.sort();
        EXPECT_EQ(soma, centavos(texto(cte, QStringLiteral("vTPrest"))));
        QStringList itens;
        for (const auto &it : sql(QStringLiteral("SELECT VALOR_TOTAL FROM NOVRA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :S"), {db::Param{QStringLiteral("S"), s}})
                                  .result.rows)
            itens << QString::number(centavos(it[0]));
        itens.sort();
        EXPECT_EQ(itens, esperados);

        // Its ICMS: the note's taxed ICMS lines carry the CT-e's base, rate and tax, and each item the
        // CT-e's rate under the taxed situation its CST maps to.
        EXPECT_EQ(texto(cte, QStringLiteral("CST"), QStringLiteral("ICMS")), QStringLiteral("00"));
        const auto icms = sql(QStringLiteral("SELECT SUM(BASE_CALCULO), MIN(ALIQUOTA), MAX(ALIQUOTA), SUM(IMPOSTO_CREDITADO), COUNT(*) "
                                             "FROM NOVRA_MAT.TRIBUTACAO_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :S AND CODIGO_TIPO_IMPOSTO = 1"),
                              {db::Param{QStringLiteral("S"), s}})
                              .result.rows;
        ASSERT_EQ(icms.size(), 1u);
        const long long aliquota = centavos(texto(cte, QStringLiteral("pICMS"), QStringLiteral("ICMS")));
        EXPECT_EQ(centavos(icms[0][0]), centavos(texto(cte, QStringLiteral("vBC"), QStringLiteral("ICMS"))));
        EXPECT_EQ(centavos(icms[0][1]), aliquota);
        EXPECT_EQ(centavos(icms[0][2]), aliquota);
        EXPECT_EQ(centavos(icms[0][3]), centavos(texto(cte, QStringLiteral("vICMS"), QStringLiteral("ICMS"))));
        EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM NOVRA_MAT.TRIBUTACAO_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :S AND CODIGO_TIPO_IMPOSTO = 1 "
                                       "AND CODIGO_TIPO_TRIBUTACAO = 1"),
                        {db::Param{QStringLiteral("S"), s}})
                      .toInt(),
                  icms[0][4].toInt());
        for (const auto &it : sql(QStringLiteral("SELECT ICMS, ALIQUOTA_ICMS_NFE, CODIGO_SITUACAO_TRIBUTARIA, CREDITA_ICMS FROM NOVRA_MAT.ITEM_ENTRADA "
                                                 "WHERE SEQUENCIAL_NOTA_ENTRADA = :S"),
                                  {db::Param{QStringLiteral("S"), s}})
                                  .result.rows) {
            EXPECT_EQ(centavos(it[0]), aliquota);
            EXPECT_EQ(centavos(it[1]), aliquota);
            EXPECT_EQ(it[2].toString() + QLatin1Char('/') + it[3].toString(), QStringLiteral("000/1"));
        }

        // Its payables: one per instalment of the CT-e's bill, due and valued as it, to the carrier.
        const QDomNodeList dups = cte.elementsByTagNameNS(kCte, QStringLiteral("dup"));
        QStringList parcelas;
        for (int d = 0; d < dups.size(); ++d) {
            const QDomElement e = dups.item(d).toElement();
            parcelas << QStringLiteral("%1|%2|%3")
                            .arg(e.elementsByTagNameNS(kCte, QStringLiteral("dVenc")).item(0).toElement().text())
                            .arg(centavos(e.elementsByTagNameNS(kCte, QStringLiteral("vDup")).item(0).toElement().text()))
                            .arg(fornecedor);
        }
        ASSERT_FALSE(parcelas.isEmpty());
        QStringList titulos;
        for (const auto &t : sql(QStringLiteral("SELECT TO_CHAR(DATA_VENCIMENTO, 'YYYY-MM-DD'), VALOR, CODIGO_FORNECEDOR FROM NOVRA_FIN.TITULO_PAGAR "
                                                "WHERE SEQUENCIAL_NOTA_ENTRADA = :S ORDER BY DATA_VENCIMENTO"),
                                 {db::Param{QStringLiteral("S"), s}})
                                 .result.rows)
            titulos << QStringLiteral("%1|%2|%3").arg(t[0].toString()).arg(centavos(t[1])).arg(t[2].toInt());
        EXPECT_EQ(titulos, parcelas);
    }
    EXPECT_NE(chavesCte.value(0), chavesCte.value(1));
    // The application's error handler is the one it had before the imports.
    EXPECT_EQ(bool(Application()->OnException), tratador);

    // 7. A second "Resolve" imports nothing again: every key is registered already.
    f->btnResolveNFeClick(f->btnResolveNFe);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM NOVRA_MAT.NOTA_ENTRADA WHERE CODIGO_FORNECEDOR = %1").arg(fornecedor)).toInt(), 2);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM NOVRA_FIS.MDE_CONSULTARETORNO WHERE TIPO_CONSULTA = 'CTE' AND WEBSERVICE_RETORNO = 'Inserção Multi Cte'"))
                  .toInt(),
              2);
}

}  // namespace
