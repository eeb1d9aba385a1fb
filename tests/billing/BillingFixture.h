/*
 * Seeds one database with the reference rows the billing screens read, then lets a test add load
 * lists, orders and notes by composing SQL text and running it through host(). The helpers build
 * on the seeded keys: pedido() takes product 1, category 1 and charge kind 1 from SetUp, and the
 * load list number it gets is the one given to romaneio(). Text arguments go between quotes as
 * they stand, so they must hold no apostrophe, while dates and extra values are SQL expressions.
 * Rows come before the workspace is opened, because the form keeps some company parameters it has
 * read. TearDown puts the server clock back.
 */
#pragma once
// The module bound to a test host with two companies (1 "FRIG", 2 "AGRI"), their sales
// parameters, clients, a product and helpers to add load lists, orders and outgoing notes.
#include "ModuleFixture.h"
#include "ScriptedModal.h"
#include "billing/U_Faturamento.h"
#include "module/U_NOVRA.h"
#include "oracle/Session.h"

#include <QThread>

class BillingFixture : public ModuleFixture {
protected:
    void SetUp() override
    {
        // The base goes first, since host() is used right after it.
        ModuleFixture::SetUp();
        // Only the switches named here are given a value; the optional checks stay unset, and a
        // test turns on the one it needs with an UPDATE.
        for (const char *sql : {
                 "INSERT INTO NOVRA.CONFIG_NOVRA (ATIVA_LOG_AUDITORIA) VALUES (1)",
                 "INSERT INTO NOVRA_FIS.PAIS (ID_PAIS, NOME, CODIGO_PAIS) VALUES (1, 'Brasil', 55)",
                 "INSERT INTO NOVRA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CNPJ, UF, RAMO_ATIVIDADE, ID_PAIS) "
                 "VALUES (1, 'Frigorífico Teste Ltda', '11.222.333/0001-81', 'TO', 'FRIG', 1)",
                 "INSERT INTO NOVRA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CNPJ, UF, RAMO_ATIVIDADE, ID_PAIS) "
                 "VALUES (2, 'Agro Teste Ltda', '60.701.190/0001-04', 'GO', 'AGRI', 1)",
                 "INSERT INTO NOVRA.USUARIO_EMPRESA (USERNAME, CODIGO_EMPRESA) VALUES ('FATURISTA', 0)",
                 "INSERT INTO NOVRA_VEN.PARAMETROS (CODIGO_EMPRESA, PESQUISA_AUTOMATICA_ROMANEIO, ATIVAR_CONTROLE_DT_FATURAMENTO) VALUES (1, 0, 0)",
                 "INSERT INTO NOVRA_VEN.PARAMETROS (CODIGO_EMPRESA, PESQUISA_AUTOMATICA_ROMANEIO, ATIVAR_CONTROLE_DT_FATURAMENTO) VALUES (2, 0, 0)",
                 "INSERT INTO NOVRA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, UF, ID_ENTIDADE) VALUES (10, 'Açougue Teste', 'TO', 10)",
                 "INSERT INTO NOVRA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, UF, ID_ENTIDADE) VALUES (11, 'Mercado Teste', 'MA', 11)",
                 "INSERT INTO NOVRA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) VALUES (1, 'Boleto', 'CO')",
                 "INSERT INTO NOVRA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) VALUES (2, 'Duplicata', 'CA')",
                 "INSERT INTO NOVRA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, ATIVA) VALUES (1, 'Venda', 1)",
                 "INSERT INTO NOVRA_MAT.MATERIAL (ID_MATERIAL, CODIGO_MATERIAL, DESCRICAO) VALUES (1, 501, 'Dianteiro bovino')",
                 "INSERT INTO NOVRA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, ID_MATERIAL, CODIGO_MATERIAL) VALUES (1, 101, 'Dianteiro', 1, 501)",
             })
            host(QString::fromUtf8(sql));
    }

    void TearDown() override
    {
        // The offset is set by a free function and so outlives the fixture object; left in place,
        // it would shift SYSDATE for the tests that follow.
        oracle::setServerClockOffset(0);
        ModuleFixture::TearDown();
    }

    // Opens the workspace without waiting, as the host does for its own window.
    TF_Faturamento *abreWorkspace()
    {
        // The form is reached through the global F_Faturamento, which is null if the opening
        // failed, so callers check the answer before using it.
        executa_faturamento(nullptr, 0);
        return F_Faturamento;
    }

    void empresaDaSessao(int empresa) { host(QStringLiteral("BEGIN NOVRA.PKG_NOVRA.SET_EMPRESA(%1); END;").arg(empresa)); }

    // A load list dated `data` (SQL, server time); extra columns and values are appended.
    void romaneio(int seq, int empresa, const QString &placa, const QString &uf, const QString &lacre, const QString &colunas = QString(),
                  const QString &valores = QString(), const QString &data = QStringLiteral("TRUNC(SYSDATE) + 8/24"))
    {
        // An empty argument becomes a bare NULL and a filled one a quoted literal: "LAC-1" gives
        // 'LAC-1'.
        auto texto = [](const QString &v) { return v.isEmpty() ? QStringLiteral("NULL") : QLatin1Char('\'') + v + QLatin1Char('\''); };
        // romaneio(501, 1, "", "", "") ends in VALUES (501, 1, TRUNC(SYSDATE) + 8/24, NULL, NULL,
        // NULL). `colunas` and `valores` must name the same number of items, and the helper adds
        // the leading comma itself.
        host(QStringLiteral("INSERT INTO NOVRA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, PLACA_VEICULO, UF_PLACA, NUMERO_LACRE%1) "
                            "VALUES (%2, %3, %4, %5, %6, %7%8)")
                 .arg(colunas.isEmpty() ? QString() : QStringLiteral(", ") + colunas)
                 .arg(seq)
                 .arg(empresa)
                 .arg(data, texto(placa), texto(uf), texto(lacre), valores.isEmpty() ? QString() : QStringLiteral(", ") + valores));
    }

    // An order with one item of product 1 (10 units, `faturar` of them to bill).
    void pedido(int seq, int romaneio, const QString &situacao, double faturar = 10, int empresa = 1, int cliente = 10,
                const QString &colunas = QString(), const QString &valores = QString())
    {
        // The key and the order number are both `seq`, through the repeated %2.
        host(QStringLiteral("INSERT INTO NOVRA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, CODIGO_CLIENTE, "
                            "SITUACAO, SEQUENCIAL_CATEGORIA_PEDIDO, ID_ESPECIE_COBRANCA%1) VALUES (%2, %2, %3, %4, %5, '%6', 1, 1%7)")
                 .arg(colunas.isEmpty() ? QString() : QStringLiteral(", ") + colunas)
                 .arg(seq)
                 .arg(romaneio)
                 .arg(empresa)
                 .arg(cliente)
                 .arg(situacao, valores.isEmpty() ? QString() : QStringLiteral(", ") + valores));
        // The item's key is ten times the order's, so order 5071 has item 50710 and tests can
        // address it directly. No unit price is set; a test that needs amounts updates it.
        host(QStringLiteral("INSERT INTO NOVRA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, "
                            "QUANTIDADE_FATURAR) VALUES (%1, %2, 1, 10, %3)")
                 .arg(seq * 10)
                 .arg(seq)
                 .arg(faturar));
    }

    // An outgoing note of a load list's order with its NF-e.
    void nota(int seq, int pedido, int romaneio, const QString &situacao, const QString &situacaoNfe, int formaEmissao,
              const QString &saida = QStringLiteral("TRUNC(SYSDATE)"), int empresa = 1, int cliente = 10)
    {
        // The NF-e goes in first because the note below points to it. Key, NF-e id and note number
        // all equal `seq`, so one number finds the note in either table.
        host(QStringLiteral("INSERT INTO NOVRA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, SITUACAO, FORMA_EMISSAO) VALUES (%1, '%2', %3)")
                 .arg(seq)
                 .arg(situacaoNfe)
                 .arg(formaEmissao));
        host(QStringLiteral("INSERT INTO NOVRA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, ID_NOTA_FISCAL, NOTA_SAIDA, SERIE, ESPECIE, CODIGO_EMPRESA, "
                            "SEQUENCIAL_ROMANEIO, SEQUENCIAL_PEDIDO, CODIGO_CLIENTE, ORIGEM, SITUACAO, DATA_EMISSAO, DATA_SAIDA) "
                            "VALUES (%1, %1, %1, '1', 'NFE', %2, %3, %4, %5, 'A', '%6', %7, %7)")
                 .arg(seq)
                 .arg(empresa)
                 .arg(romaneio)
                 .arg(pedido)
                 .arg(cliente)
                 .arg(situacao, saida));
    }

    // Waits for the start of a second, so a check that compares whole server seconds with the
    // local clock has the rest of that second to run in.
    static void inicioDeSegundo()
    {
        // At 650 ms it sleeps in 20 ms steps into the next second; at 250 ms it returns at once.
        // The caller has about 700 ms left at the least.
        while (QTime::currentTime().msec() > 300)
            QThread::msleep(20);
    }

    // Scripted answers for modal forms. As a member it is still alive while TearDown runs.
    ScopedModal modal;
};
