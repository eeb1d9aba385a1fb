/*
 * Builds a small host database around one returned order, opens the return screen on it and gives
 * derived tests the means to drive the re-billing wizard and its order entry form. The forms are
 * reached through global pointers, which the helpers fill on first use and TearDown deletes. The
 * usual path is assistente, then cabecalhoNovo on the wizard it returns, then entrada, whose form
 * works on the wizard's Q_Pedido. Keying goes through digita, and passa turns a silently stopped
 * check into a result a test can compare.
 */
#pragma once
// A return prepared on the host's return screen for company 1: the returned order 500 of client 30
// through agent 20, whose registry codes (3000 and 200) differ from their client and agent codes;
// a second client whose client code is 3000, so a check that took the registry code for the
// client code meets the wrong client. The wizard on that screen, its header steps stood in for.
#include "../support/ModuleFixture.h"
#include "../support/ScriptedModal.h"
#include "db/DatabaseError.h"
#include "framework/U_PesquisaGlobal2.h"
#include "U_DevolucaoMercadoria.h"
#include "module/U_NOVRA.h"
#include "returns/U_DevolucaoDigitacaoPedido.h"
#include "returns/U_DevolucaoMercadoriaAssistente.h"
#include "returns/U_MotivoDevolucao.h"

#include <QDate>
#include <ostream>

// Texts as text in the failures.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

// A derived fixture that overrides SetUp has to call this one first: the seeded rows and tela
// exist only after it has run.
class DevolucaoFixture : public ModuleFixture {
protected:
    void SetUp() override
    {
        ModuleFixture::SetUp();
        // Lookup rows come in pairs, one accepted and one refused for client 30 and agent 20:
        // category 5 is linked to the agent and 6 is not, likewise price tables 7 and 71;
        // condition 8 belongs to the client's situation 1 and 81 to situation 2; species 9 is the
        // client's and 91 belongs to client 3000. Typed codes can differ from keys (table 7 is
        // number 70, condition 8 is '30D'). The employee's username is stored in lower case with
        // blanks around it, so plain equality with 'FATURISTA' does not find it.
        for (const char *sql : {
                 "INSERT INTO NOVRA.CONFIG_NOVRA (ATIVA_LOG_AUDITORIA, CODIGO_PAIS_EMPRESA, CALCULO_FATURAMENTO) VALUES (0, 1058, 'METODO_A')",
                 "INSERT INTO NOVRA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CNPJ, UF, CIDADE) "
                 "VALUES (1, 'Frigorífico Teste Ltda', '11.222.333/0001-81', 'TO', 'Araguaína')",
                 "INSERT INTO NOVRA.USUARIO_EMPRESA (USERNAME, CODIGO_EMPRESA) VALUES ('FATURISTA', 0)",
                 "INSERT INTO NOVRA_VEN.PARAMETROS (CODIGO_EMPRESA, FILTRO_DIGITACAO_PEDIDO, FILTRO_CATEGORIA_PEDIDO) VALUES (1, 'R', 0)",
                 "INSERT INTO NOVRA_RH.FUNCIONARIO (ID_FUNCIONARIO, NOME, USERNAME, VISUALIZAR_PEDIDOS) VALUES (1, 'Faturista', ' faturista ', 1)",
                 "INSERT INTO NOVRA_VEN.ENTIDADE (ID_ENTIDADE, NOME, FANTASIA, CODIGO_ENTIDADE) VALUES (200, 'Carlos Representações', 'Carlos', 200)",
                 "INSERT INTO NOVRA_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, ID_ENTIDADE, TIPO_AGENTE, VENDA_PADRAO, DESCONTO_PROMOCIONAL, "
                 "DESCONTO_CONCEDIDO, DESCONTO_ESPECIAL) VALUES (20, 200, 'V', 'T', 1, 0, 1)",
                 "INSERT INTO NOVRA_FIN.SITUACAO_CLIENTE (CODIGO_SITUACAO, DESCRICAO) VALUES (1, 'Normal')",
                 "INSERT INTO NOVRA_FIN.SITUACAO_CLIENTE (CODIGO_SITUACAO, DESCRICAO) VALUES (2, 'Restrito')",
                 "INSERT INTO NOVRA_VEN.ENTIDADE (ID_ENTIDADE, NOME, FANTASIA, CNPJ_CPF, CODIGO_ENTIDADE) "
                 "VALUES (300, 'Açougue São Jorge Ltda', 'São Jorge', '04252011000110', 3000)",
                 "INSERT INTO NOVRA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, ID_ENTIDADE, CODIGO_SITUACAO, LIMITE_PEDIDO, LIMITE_CREDITO, "
                 "PERMITIR_DESCONTO_ESPECIAL, SEQUENCIAL_REGIAO_VENDA) VALUES (30, 'Açougue São Jorge Ltda', 300, 1, 5000, 10000, 1, 4)",
                 // The other client, whose client code is the first one's registry code.
                 "INSERT INTO NOVRA_VEN.ENTIDADE (ID_ENTIDADE, NOME, FANTASIA, CODIGO_ENTIDADE) VALUES (310, 'Casa de Carnes Outra', 'Outra', 310)",
                 "INSERT INTO NOVRA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, ID_ENTIDADE, CODIGO_SITUACAO) VALUES (3000, 'Casa de Carnes Outra', 310, 2)",
                 "INSERT INTO NOVRA_FIN.CLIENTE_REPRESENTANTE (CODIGO_CLIENTE, CODIGO_REPRESENTANTE) VALUES (30, 20)",
                 "INSERT INTO NOVRA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, ATIVA, OPERACAO) VALUES (5, 'Venda', 1, 'V')",
                 "INSERT INTO NOVRA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, ATIVA, OPERACAO) VALUES (6, 'Bonificação', 1, 'B')",
                 "INSERT INTO NOVRA_VEN.CATEGORIA_PEDIDO_REPRESENTANTE (SEQUENCIAL_CATEGORIA_PEDIDO, CODIGO_REPRESENTANTE, PADRAO) VALUES (5, 20, 1)",
                 "INSERT INTO NOVRA_VEN.TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, CODIGO_EMPRESA, NUMERO_TABELA, DESCRICAO) VALUES (7, 1, 70, 'Tabela Atacado')",
                 "INSERT INTO NOVRA_VEN.TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, CODIGO_EMPRESA, NUMERO_TABELA, DESCRICAO) VALUES (71, 1, 71, 'Tabela Varejo')",
                 "INSERT INTO NOVRA_VEN.TABELA_PRECO_REPRESENTANTE (SEQUENCIAL_TABELA_PRECO, CODIGO_REPRESENTANTE) VALUES (7, 20)",
                 "INSERT INTO NOVRA_VEN.CONDICAO_PAGAMENTO (SEQUENCIAL_CONDICAO_PAGAMENTO, CODIGO_CONDICAO_PAGAMENTO, DESCRICAO) VALUES (8, '30D', '30 dias')",
                 "INSERT INTO NOVRA_VEN.CONDICAO_PAGAMENTO (SEQUENCIAL_CONDICAO_PAGAMENTO, CODIGO_CONDICAO_PAGAMENTO, DESCRICAO) VALUES (81, 'AV', 'À vista')",
                 "INSERT INTO NOVRA_FIN.CONDICAO_SITUACAO (CODIGO_SITUACAO, SEQUENCIAL_CONDICAO_PAGAMENTO) VALUES (1, 8)",
                 "INSERT INTO NOVRA_FIN.CONDICAO_SITUACAO (CODIGO_SITUACAO, SEQUENCIAL_CONDICAO_PAGAMENTO) VALUES (2, 81)",
                 "INSERT INTO NOVRA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) VALUES (9, 'Boleto', 'CO')",
                 "INSERT INTO NOVRA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) VALUES (91, 'Carteira', 'CA')",
                 "INSERT INTO NOVRA_FIN.ESPECIE_COBRANCA_CLIENTE (CODIGO_CLIENTE, ID_ESPECIE_COBRANCA, PADRAO) VALUES (30, 9, 1)",
                 "INSERT INTO NOVRA_FIN.ESPECIE_COBRANCA_CLIENTE (CODIGO_CLIENTE, ID_ESPECIE_COBRANCA, PADRAO) VALUES (3000, 91, 1)",
                 "INSERT INTO NOVRA_FIN.ESPECIE_COBRANCA_REPRES (CODIGO_REPRESENTANTE, ID_ESPECIE_COBRANCA, PEDIDO_MINIMO) VALUES (20, 9, 0)",
                 "INSERT INTO NOVRA_FIN.REGIAO_VENDA (SEQUENCIAL_REGIAO_VENDA, NOME) VALUES (4, 'Norte')",
                 "INSERT INTO NOVRA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, PESO_LIQUIDO) VALUES (50, 500, 'Contrafilé', 1)",
                 // The returned order, with an open title.
                 "INSERT INTO NOVRA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, CODIGO_REPRESENTANTE, "
                 "SEQUENCIAL_CATEGORIA_PEDIDO, SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_CONDICAO_PAGAMENTO, ID_ESPECIE_COBRANCA, SEQUENCIAL_REGIAO_VENDA, "
                 "SITUACAO, DATA_EMISSAO) VALUES (500, 500, 1, 30, 20, 5, 7, 8, 9, 4, 'F', TRUNC(SYSDATE) - 10)",
             })
            host(QString::fromUtf8(sql));
        tela = new TF_DevolucaoMercadoria();
        // The global and tela name the same object; tela is the pointer used to delete it.
        F_DevolucaoMercadoria = tela;
        tela->Q_Empresa->Open();
        tela->DBLookupComboBox1->reloadList();
        // The key is set once the list has been loaded, so company 1 has a row to match, and
        // before AbreParametros, since the PARAMETROS row is kept per company.
        tela->DBLookupComboBox1->SetKeyValue(1);
        tela->AbreParametros();
        tela->pedido_devolvido = 500;
        // This is the client code, not the registry code 3000 that a clerk types for the same
        // client.
        tela->cliente = 30;
        tela->id_devolucao_pedido = 77;
        // Plate, seal and carrier turn up unchanged on the load list made when the entry form
        // closes, and the tests compare them there.
        tela->placa = QStringLiteral("ABC1D23");
        tela->lacre = QStringLiteral("L-998");
        tela->transportadora = 15;
        // The same product is added twice, with 10 and then 5, so the return holds a repeated
        // product.
        tela->AdicionaItem(50, 10, 1, QStringLiteral("P"), 20);
        tela->AdicionaItem(50, 5, 1, QStringLiteral("P"), 20);
    }

    void TearDown() override
    {
        // The entry form goes before the wizard because it works on the wizard's dataset. Deleting
        // a null pointer does nothing, so tests that opened neither form pass through here as
        // well.
        delete F_DevolucaoDigitacaoPedido;
        delete F_DevolucaoMercadoriaAssistente;
        // assistente creates a wizard only when this pointer is null, so the next test gets a new
        // one.
        F_DevolucaoMercadoriaAssistente = nullptr;
        F_DevolucaoMercadoria = nullptr;
        delete tela;
        // The base is torn down last, in the reverse of SetUp, once the forms and their datasets
        // are gone.
        ModuleFixture::TearDown();
    }

    // The wizard shown for the kind (and extent) chosen on the return screen.
    TF_DevolucaoMercadoriaAssistente *assistente(int tipo, bool integral = false)
    {
        tela->AdrockRadioGroup1->SetItemIndex(tipo);
        tela->AdrockRadioGroup2->SetItemIndex(integral ? 1 : 0);
        if (!F_DevolucaoMercadoriaAssistente)
            F_DevolucaoMercadoriaAssistente = CreateForm<TF_DevolucaoMercadoriaAssistente>();
        // Calling the show handler directly prepares the wizard without running it modally. A
        // second call in the same test prepares the same form again for the new choice, so the
        // radio groups must be set before this.
        F_DevolucaoMercadoriaAssistente->FormShow();
        return F_DevolucaoMercadoriaAssistente;
    }

    // What the header steps of a new re-billing order do: number it with the company's defaults
    // and hand it over under key 0 once saved.
    void cabecalhoNovo(TF_DevolucaoMercadoriaAssistente *a)
    {
        TQuery *q = a->Q_Pedido;
        // The wizard's own defaults and checks are tested beside it.
        q->AfterInsert = nullptr;
        // With this handler empty, a test can put in its own to make a save fail, and clear it
        // again afterwards.
        q->BeforePost = nullptr;
        q->OnNewRecord = [a](TDataSet *ds) {
            // The offset keeps new keys clear of the fixed ones, such as order 500: a sequence
            // value of 1 gives 1001. Each new record draws another value, so two headers in one
            // test differ.
            const double seq = ProximoSequencial(QStringLiteral("NOVRA_VEN.SQ_PEDIDO")) + 1000;
            a->pedido = seq;
            ds->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetAsFloat(seq);
            ds->FieldByName(QStringLiteral("NUMERO_PEDIDO"))->SetAsFloat(seq);
            ds->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsInteger(1);
            // Dated today, a saved header counts as the client's order of the day, so keying a
            // second one for client 30 raises the same-day question.
            ds->FieldByName(QStringLiteral("DATA_EMISSAO"))->SetAsDateTime(QDateTime(QDate::currentDate(), QTime(0, 0)));
            ds->FieldByName(QStringLiteral("SEQUENCIAL_REGIAO_VENDA"))->SetAsInteger(4);
            ds->FieldByName(QStringLiteral("SITUACAO"))->SetAsString(QStringLiteral("A"));
        };
        // Runs only after a successful post, so a refused or abandoned header never enters list 0,
        // while two saved headers both do.
        q->AfterPost = [](TDataSet *ds) { InsereClausulaIn(0, ds->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->AsFloat()); };
        // Drops keys left by an earlier header, as a test may call this helper several times.
        LimpaClausulaIn(0);
        q->Close();
        // No order has key 0, so the dataset opens empty. The parameter is changed while the query
        // is closed and takes effect on opening.
        q->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetAsFloat(0);
        q->Open();
    }

    // The entry form, created as the wizard's "&Gerar Pedido" creates it.
    TF_DevolucaoDigitacaoPedido *entrada()
    {
        // Later calls return the same form, so a test can still read efetivado after it has
        // closed. A test that needs a fresh form deletes the old one first.
        if (!F_DevolucaoDigitacaoPedido)
            F_DevolucaoDigitacaoPedido = CreateForm<TF_DevolucaoDigitacaoPedido>();
        return F_DevolucaoDigitacaoPedido;
    }

    // Fills a header as the clerk keys it, each field then left.
    static void digita(TF_DevolucaoDigitacaoPedido *f, TDBEdit *edit, const QVariant &valor, void (TF_DevolucaoDigitacaoPedido::*saida)())
    {
        // The value goes straight into the field without focus events, so the exit handler must be
        // called by hand, and after it, because it checks what the field then holds. Keying 200 in
        // DBEdit1 and leaving it sets CODIGO_REPRESENTANTE to 20.
        edit->Field()->SetValue(valor);
        (f->*saida)();
    }

    // Runs a field check; true when it went through, false when it stopped silently.
    static bool passa(const std::function<void()> &check)
    {
        // Only EAbort becomes false; another exception, such as a database error, passes through
        // and fails the test.
        try {
            check();
            return true;
        } catch (const EAbort &) {
            return false;
        }
    }

    // Suited to COUNT queries, as a value that is not a number converts to 0.
    int conta(const QString &sql) { return hostScalar(sql).toInt(); }

    TF_DevolucaoMercadoria *tela = nullptr;
    // Answers for modal forms are queued here before the code that opens them runs.
    ScopedModal modal;
};
