#pragma once
// The CT-e the transport workflow brings back, on the incoming fixture: the company's multi-CT-e
// settings (automatic entry taxes from 18/03/2024, category 1, complementary category 4, ledger
// account 3101 without cost centres, 3102 with them, cost object 77), the company's state, and
// on demand what the carrier's CT-e of the bindings' fixtures needs to become an incoming note.
// Expected texts are the system's own messages, written out here.
#include "NotaEntradaFixture.h"
#include "../transport/TmsCteCadastros.h"
#include "TestSupport.h"

#include <QFile>
#include <QRegularExpression>

namespace multicte_teste {

// A bindings fixture, its key's check digit made right.
inline QString fixture(const char *nome)
{
    QFile f(testFixturePath(QStringLiteral("bindings/fixtures/") + QString::fromLatin1(nome)));
    return f.open(QIODevice::ReadOnly) ? chaves::comDigitoNoId(QString::fromUtf8(f.readAll())) : QString();
}

inline QString chaveDe(const QString &xml)
{
    return QRegularExpression(QStringLiteral("Id=\"CTe([0-9]{44})\"")).match(xml).captured(1);
}

// The carrier's CT-e 4.00 with instalments that add up to what it is paid (the fixture's two
// of 1000.00 leave 1.10 of its 2001.10 unbilled).
inline QString cte400QueFecha()
{
    QString v400 = fixture("cte400_normal.xml");
    const int ultima = int(v400.lastIndexOf(QStringLiteral("<vDup>1000.00</vDup>")));
    if (ultima > 0)
        v400.replace(ultima, 20, QStringLiteral("<vDup>1001.10</vDup>"));
    return v400;
}

const QString kCategoria = QStringLiteral("Não foi configurado uma \"Categoria de Entrada\" para a importação do Multi Cte!\r"
                                          "Verifique em: Parâmetros Módulo de Vendas -> Aba \"Multi CTe\" -> \"Categoria CTe\".");
const QString kConta = QStringLiteral("Não foi configurado uma \"Conta Contábil\" para a importação do Multi Cte!\r"
                                      "Verifique em: Parâmetros Módulo de Vendas -> Aba \"Multi CTe\" -> Distribuição Financeira -> \"Conta Contábil\".");
const QString kObjeto = QStringLiteral("Não foi configurado um \"Objeto de Custo\" para a importação do Multi Cte!\r"
                                       "Verifique em: Parâmetros Módulo de Vendas -> Aba \"Multi CTe\" -> Distribuição Financeira -> \"Objeto de Custo\".");
const QString kImpostoDesligado = QStringLiteral("É necessário ativar as Regras de Imposto Automático para realizar a importação do Multi Cte");
const QString kAnterior = QStringLiteral("Data de Emissão é \"anterior\" a data de ativação das Regras de Imposto Automático");

}  // namespace multicte_teste

class MultiCteFixture : public NotaEntradaWorkspaceFixture {
protected:
    void SetUp() override
    {
        NotaEntradaWorkspaceFixture::SetUp();
        tmscte::ImportacaoMultiCte m;
        m.categoriaComplementar = 4;
        tmscte::ligaImportacaoMultiCte(executa(), m);
        host("INSERT INTO NOVRA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, CODIGO_EMPRESA, DESCRICAO, POSSUI_CENTRO_CUSTO) VALUES (3102, '3102', 1, 'Fretes CC', 1)");
        host("INSERT INTO NOVRA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO) VALUES (77, 'Logística')");
    }
    tmscte::Executa executa()
    {
        return [this](const QString &sql, const QVariantMap &binds) { host(sql, binds); };
    }
    void parametros(QVariant categoria, QVariant complementar, QVariant conta, QVariant objeto)
    {
        host("UPDATE NOVRA_VEN.PARAMETROS SET MULTICTE_CATEGORIA = :C, MULTICTE_COMP_CATEGORIA = :K, MULTICTE_CONTA_CONTABIL = :A, "
             "MULTICTE_OBJETO_CUSTO = :O WHERE CODIGO_EMPRESA = 1",
             {{"C", categoria}, {"K", complementar}, {"A", conta}, {"O", objeto}});
    }
    // Automatic entry taxes from a day, or not configured (a null day).
    void impostoAutomatico(const QDate &inicio)
    {
        host("UPDATE NOVRA.CONFIG_NOVRA SET INICIO_IMPOSTO_ENTRADA_AUTO = :D",
             {{"D", inicio.isValid() ? QVariant(QDateTime(inicio, QTime(0, 0))) : QVariant(QMetaType(QMetaType::QDateTime))}});
    }
    // The error text of an order's (or a complementary CT-e's) row.
    QString erro(int protocolo, bool complementar = false)
    {
        return hostScalar(QStringLiteral("SELECT CTE_LOG_ERROS FROM %1 WHERE PROTOCOLO_INTEGRACAO = :P")
                              .arg(complementar ? QStringLiteral("NOVRA_VEN.MULTICTE_COMPLEMENTAR") : QStringLiteral("NOVRA_VEN.ITEM_MULTICTE")),
                          {{"P", protocolo}})
            .toString();
    }
    // What the import needs of the carrier's CT-e 4.00: the carrier, its operation and tax
    // mappings, each component's material under category 1, a warehouse.
    void cadastrosDoCte()
    {
        tmscte::cadastraTransportador(executa(), tmscte::Transportador());
    }
};
