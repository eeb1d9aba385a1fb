// The order detail's smaller header data: delivery date and place, commercial section, export
// port and remessa client with the category-driven tabs; the freight modality, species, team
// and registry defaults; the credit panel, daily limit and discounts; the agent and the team.
#include "DetalhePedidoFixture.h"

#include "db/DatabaseError.h"
#include "framework/U_PesquisaGlobal5.h"
#include "orders/U_SolicitacaoLimiteCredito.h"

namespace {

// Drives the order detail form against rows the tests write themselves, calling its click, exit
// and close-up handlers and then reading header fields, control states and dialog texts. The usual
// path is host() for master data, pedido() and item() for orders, then abre() for a stored order
// or novo() for a new one. Settings written after the form is open count only once a handler or
// load method runs again, so the tests repeat such a call after an UPDATE. Answers to searches and
// message boxes are queued before the click that needs them. The open form is also held in a
// global pointer, which tests that open a second form delete and null first.
class Complementos : public DetalhePedido {
protected:
    // Picks, in the search dialog shown next, the row whose column `coluna` reads `valor`, and
    // keeps what that column listed.
    void escolhe(int coluna, const QString &valor, QStringList *listados = nullptr)
    {
        // The lambda runs later, when the dialog opens, so it captures by value: escolhe() has
        // returned by then and its parameters are gone. The list behind `listados` must still
        // exist at that moment, which is why callers declare it before the click.
        modal->expect([=](TForm *) {
            TQuery *q = F_PesquisaGlobal5->Query;
            QStringList vistos;
            // Columns are counted from 1 by the callers and from 0 by Fields(), hence the
            // subtraction. This pass ends at Eof, so the search below has to start again from
            // First().
            for (q->First(); !q->Eof(); q->Next())
                vistos << q->Fields(coluna - 1)->AsString();
            if (listados)
                *listados = vistos;
            // The body is empty because the condition does the work: the loop stops with the
            // cursor on the wanted row, which is the row the dialog takes on mrOk. With no match
            // it stops at Eof, and the field checks after the click show it.
            for (q->First(); !q->Eof() && q->Fields(coluna - 1)->AsString() != valor; q->Next()) {
            }
            return mrOk;
        });
    }
};

// ---- Delivery and tabs ---------------------------------------------------------------------------

TEST_F(Complementos, CategoryDrivenTabsFollowTheClientAndTheCategory)
{
    host("INSERT INTO NOVRA_VEN.PORTO (SEQUENCIAL_PORTO, DESCRICAO, UF) VALUES (3, 'Porto de Santos', 'SP')");
    struct Caso {
        const char *nome;
        const char *uf, *subOperacao;
        bool exportacao;
    } casos[] = {
        {"a foreign client sees the export tab", "EX", "VEN", true},
        {"an export category shows it", "TO", "EXP", true},
        {"neither hides it and clears the port", "TO", "VEN", false},
    };
    // Either condition is enough for the tab: UF EX with VEN shows it, UF TO with EXP shows it,
    // and TO with VEN does not. The last case must stay last, since the port search after the loop
    // starts from its rows.
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        host("UPDATE NOVRA_FIN.CLIENTE SET UF = :uf WHERE CODIGO_CLIENTE = 30", {{"uf", c.uf}});
        host("UPDATE NOVRA_VEN.CATEGORIA_PEDIDO SET SUB_OPERACAO = :s WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 5", {{"s", c.subOperacao}});
        // Order 801 is inserted again in every round, so the previous one has to go first or its
        // number would be repeated.
        host("DELETE FROM NOVRA_VEN.PEDIDO");
        pedido(801, {{"FECHADO", 0}, {"SEQUENCIAL_PORTO", 3}});
        TF_DigitacaoPedidoDetalhe *d = abre(801);
        EXPECT_EQ(d->Tab_Exp->TabVisible(), c.exportacao);
        // The order is stored with port 3 in every case. It must survive while the tab is shown
        // and be Null once the tab is hidden, so that no order keeps a port the user cannot see.
        EXPECT_EQ(campo("SEQUENCIAL_PORTO")->IsNull(), !c.exportacao);
        // The global is set to null after the delete so that it never points at the destroyed form
        // while the next round opens its own.
        delete F_DigitacaoPedidoDetalhe;
        F_DigitacaoPedidoDetalhe = nullptr;
    }

    // The port's search and exit name it.
    TF_DigitacaoPedidoDetalhe *d = abre(801);
    // The rows of the last case are still there, and under them opening the order clears the port.
    // The 3 read below therefore comes from the search and not from the stored order.
    escolhe(1, "3");
    d->b_porto->Click();
    EXPECT_EQ(campo("SEQUENCIAL_PORTO")->AsInteger(), 3);
    EXPECT_EQ(campo("DESCRICAO_PORTO")->AsString(), "Porto de Santos");
}

TEST_F(Complementos, ACategoryWithoutRemessaClearsTheRemessaClient)
{
    // The flag is set before the form opens, because the tab's visibility is first decided while
    // the order loads.
    host("UPDATE NOVRA_VEN.CATEGORIA_PEDIDO SET GERAR_NOTA_REMESSA = 1 WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 5");
    pedido(801, {{"FECHADO", 0}, {"CODIGO_CLIENTE_REMESSA", 31}, {"OBSERVACAO_NOTA_REMESSA", "Remessa por conta e ordem de Maria"}});
    TF_DigitacaoPedidoDetalhe *d = abre(801);
    EXPECT_TRUE(d->tabRemessaContaOrdem->TabVisible());
    EXPECT_EQ(campo("CODIGO_CLIENTE_REMESSA")->AsInteger(), 31);

    // Category 6 was not given the remessa flag. Assigning the field does not refresh the tabs by
    // itself here, so ExibeAbasCategoria() is called next, as after a change of category.
    campo("SEQUENCIAL_CATEGORIA_PEDIDO")->SetAsInteger(6);
    d->ExibeAbasCategoria();
    EXPECT_FALSE(d->tabRemessaContaOrdem->TabVisible());
    EXPECT_TRUE(campo("CODIGO_CLIENTE_REMESSA")->IsNull());
    // The remessa note is held in the main order form's Q_Observacoes, not in the header that
    // campo() reads, so clearing it is a separate effect that needs its own check.
    EXPECT_TRUE(F_DigitacaoPedido->Q_Observacoes->FieldByName("OBSERVACAO_NOTA_REMESSA")->IsNull());
}

TEST_F(Complementos, TheRemessaClientIsAlwaysAClientCode)
{
    // Entity 3001 is client 31; the search answers the client's code, which the exit looks up.
    host("UPDATE NOVRA_VEN.CATEGORIA_PEDIDO SET GERAR_NOTA_REMESSA = 1 WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 5");
    pedido(801, {{"FECHADO", 0}});
    TF_DigitacaoPedidoDetalhe *d = abre(801);
    QStringList codigos;
    escolhe(1, "31", &codigos);
    d->b_cliente_remessa->Click();
    // The expected order is part of the test: 31 precedes 30 because the list is sorted by trade
    // name, not by code. Client 32, refused further down, must not appear in it.
    EXPECT_EQ(codigos, (QStringList{"31", "30"})) << "the agent's clients, by trade name";
    EXPECT_EQ(campo("CODIGO_CLIENTE_REMESSA")->AsInteger(), 31);
    EXPECT_EQ(campo("RAZAO_CLIENTE_REMESSA")->AsString(), "Maria da Silva");

    // A client not linked to the agent (or an entity code typed) is refused and cleared.
    for (int codigo : {3001, 32}) {
        SCOPED_TRACE(codigo);
        campo("CODIGO_CLIENTE_REMESSA")->SetAsInteger(codigo);
        // Setting a field from code moves no focus, so the exit handler that validates the code is
        // called by hand.
        d->edClienteRemessaExit(d->edClienteRemessa);
        EXPECT_EQ(dialogs->lastText(), "Cliente não Encontrado");
        // The first round starts with "Maria da Silva" still filled in by the search. Code and
        // name have to go together, or the header would show the name of a client the order no
        // longer has.
        EXPECT_TRUE(campo("CODIGO_CLIENTE_REMESSA")->IsNull());
        EXPECT_TRUE(campo("RAZAO_CLIENTE_REMESSA")->IsNull());
    }
}

TEST_F(Complementos, AClientsSectionBringsItsPriceTable)
{
    host("INSERT INTO NOVRA_VEN.SECAO_COMERCIAL (ID_SECAO_COMERCIAL, DESCRICAO) VALUES (1, 'Açougues')");
    host("INSERT INTO NOVRA_VEN.SECAO_COMERCIAL (ID_SECAO_COMERCIAL, DESCRICAO) VALUES (2, 'Mercados')");
    host("INSERT INTO NOVRA_VEN.SECAO_COMERCIAL_CLIENTE (CODIGO_CLIENTE, ID_SECAO_COMERCIAL, SEQUENCIAL_TABELA_PRECO) VALUES (30, 1, 8)");
    // Section 2 belongs to client 31 alone. It exists so that the exit handler and the search can
    // be shown to look at the order's client and not just at the section.
    host("INSERT INTO NOVRA_VEN.SECAO_COMERCIAL_CLIENTE (CODIGO_CLIENTE, ID_SECAO_COMERCIAL, SEQUENCIAL_TABELA_PRECO) VALUES (31, 2, 7)");
    pedido(801, {{"FECHADO", 0}});
    TF_DigitacaoPedidoDetalhe *d = abre(801);
    EXPECT_FALSE(d->Panel_Secao->isHidden()) << "a client with sections shows the panel";

    // Another client's section changes nothing.
    d->TabelaPreco_OK = d->Secao_OK = false;
    // The flags were set to false just before, so TabelaPreco_OK staying false shows that the
    // handler accepted no table for section 2. The table number alone would say less, as 70 is
    // also what the order started with.
    campo("ID_SECAO_COMERCIAL")->SetAsInteger(2);
    d->DBEdit9Exit(d->DBEdit9);
    EXPECT_EQ(campo("NUMERO_TABELA")->AsInteger(), 70);
    EXPECT_FALSE(d->TabelaPreco_OK);

    QStringList secoes;
    // In this search the section's key is in the second column, unlike the port and client
    // searches, where the key is in the first.
    escolhe(2, "1", &secoes);
    d->b_secao->Click();
    EXPECT_EQ(secoes, QStringList{"1"}) << "only the client's sections are listed";
    EXPECT_EQ(campo("DESCRICAO_SECAO_COMERCIAL")->AsString(), "Açougues");
    // The path is client 30 with section 1, then price table key 8, whose number is 80. The key
    // and the number are separate fields, and both must change together.
    EXPECT_EQ(campo("NUMERO_TABELA")->AsInteger(), 80);
    EXPECT_EQ(campo("DESCRICAO_TABELA_PRECO")->AsString(), "Tabela do Agente");
    EXPECT_EQ(campo("SEQUENCIAL_TABELA_PRECO")->AsInteger(), 8);
    EXPECT_TRUE(d->TabelaPreco_OK);
    EXPECT_TRUE(d->Secao_OK);
}

TEST_F(Complementos, DeliveryDateAndPlace)
{
    // Place 41 belongs to the order's client and place 42 to client 31. The second is there only
    // to be left out of the search's list.
    host("INSERT INTO NOVRA_FIN.LOCAL_ENTREGA (SEQUENCIAL_LOCAL_ENTREGA, CODIGO_CLIENTE, NUMERO_MATRICULA, RAZAO_SOCIAL, ENDERECO, BAIRRO, CIDADE, CEP, UF) "
         "VALUES (41, 30, 'M-2', 'São Jorge Filial', 'Rua 2', 'Taquari', 'Palmas', '77000-000', 'TO')");
    host("INSERT INTO NOVRA_FIN.LOCAL_ENTREGA (SEQUENCIAL_LOCAL_ENTREGA, CODIGO_CLIENTE, NUMERO_MATRICULA, RAZAO_SOCIAL, ENDERECO, BAIRRO, CIDADE, CEP, UF) "
         "VALUES (42, 31, 'M-9', 'Outro cliente', 'Rua 9', 'Centro', 'Gurupi', '77400-000', 'TO')");
    // The date is an expression relative to the day of the run, two days ahead, so the test does
    // not age.
    pedido(801, {{"FECHADO", 0}, {"DATA_ENTREGA", "SQL:TRUNC(SYSDATE) + 2"}});
    TF_DigitacaoPedidoDetalhe *d = abre(801);
    ASSERT_TRUE(d->CheckBox1->isChecked());

    // Unticking "Data Entrega" clears the date and locks the edit.
    d->CheckBox1->setChecked(false);
    // Qt's setChecked() does not emit clicked(), so the handler is called explicitly after the box
    // changes. The same pairing is used for the two address boxes below.
    d->CheckBox1Click(d->CheckBox1);
    EXPECT_TRUE(campo("DATA_ENTREGA")->IsNull());
    EXPECT_FALSE(d->AdrockDBDateTimeEdit1->isEnabled());
    d->AdrockDBDateTimeEdit1Exit(d->AdrockDBDateTimeEdit1);
    // Leaving the edit without a date must not mark the delivery date as accepted.
    EXPECT_FALSE(d->DataEntrega_OK);

    // The main address at first; "Outro" and the search pick one of the client's places.
    EXPECT_TRUE(d->check_enderecoprincipal->isChecked());
    EXPECT_FALSE(d->B_Local_Entrega->isEnabled());
    d->check_outro->setChecked(true);
    d->check_outroClick(d->check_outro);
    EXPECT_TRUE(d->B_Local_Entrega->isEnabled());
    // The two address boxes exclude one another through their handlers: ticking one unticks the
    // other, and the search button follows "Outro".
    EXPECT_FALSE(d->check_enderecoprincipal->isChecked());
    QStringList locais;
    // The place's key is the fourth column of this search. The row is picked by that key, since
    // the columns before it hold other data.
    escolhe(4, "41", &locais);
    d->B_Local_Entrega->Click();
    EXPECT_EQ(locais, QStringList{"41"});
    EXPECT_EQ(campo("SEQUENCIAL_LOCAL_ENTREGA")->AsInteger(), 41);
    EXPECT_EQ(d->lb_bairro_local_entrega->Caption(), "Bairro: Taquari");
    EXPECT_EQ(d->lb_uf_local_entrega->Caption(), "UF: TO");

    // Back to the main address: the place goes and the labels empty.
    d->check_enderecoprincipal->setChecked(true);
    d->check_enderecoprincipalClick(d->check_enderecoprincipal);
    EXPECT_TRUE(campo("SEQUENCIAL_LOCAL_ENTREGA")->IsNull());
    EXPECT_EQ(d->lb_bairro_local_entrega->Caption(), "");
    EXPECT_FALSE(d->check_outro->isChecked());

    // Without a client the search warns and lists nothing.
    campo("CODIGO_CLIENTE")->Clear();
    // The handler is called directly instead of through Click(), because a disabled Qt button
    // ignores click() and this button was seen disabled while the main address was ticked.
    d->B_Local_EntregaClick(d->B_Local_Entrega);
    EXPECT_EQ(dialogs->lastText(), "É necessário informar o Cliente!");
    EXPECT_EQ(modal->pending(), 0);
}

// ---- Defaults ------------------------------------------------------------------------------------

TEST_F(Complementos, ModalitiesOtherThanTheSendersOwnLockTheFreightCharge)
{
    // The company must work with freight on orders before the form opens, since the states checked
    // right after abre() are set while loading.
    host("UPDATE NOVRA_VEN.PARAMETROS SET UTILIZA_FRETE_PEDIDO = 1 WHERE CODIGO_EMPRESA = 1");
    pedido(801, {{"FECHADO", 0}, {"CODIGO_MODALIDADE_FRETE", 0}, {"COBRAR_FRETE_VENDA", 1}, {"VALOR_FRETE", 150}});
    TF_DigitacaoPedidoDetalhe *d = abre(801);
    EXPECT_TRUE(d->cbCobrarFreteCliente->isEnabled());
    EXPECT_TRUE(d->cbCobrarFreteCliente->isChecked());
    EXPECT_FALSE(d->edValorFrete->isReadOnly());
    EXPECT_DOUBLE_EQ(campo("VALOR_FRETE")->AsFloat(), 150);

    // Changing from modality 0 to 1 has to undo the whole charge: the box is unticked and locked,
    // COBRAR_FRETE_VENDA goes from 1 to 0, and the value goes from 150 to 0 and becomes read-only.
    // Leaving any of them would store a charge the user can no longer edit.
    campo("CODIGO_MODALIDADE_FRETE")->SetAsInteger(1);
    d->dblkModalidadeFreteCloseUp(d->dblkModalidadeFrete);
    EXPECT_FALSE(d->cbCobrarFreteCliente->isChecked());
    EXPECT_FALSE(d->cbCobrarFreteCliente->isEnabled());
    EXPECT_EQ(campo("COBRAR_FRETE_VENDA")->AsInteger(), 0);
    EXPECT_DOUBLE_EQ(campo("VALOR_FRETE")->AsFloat(), 0);
    EXPECT_TRUE(d->edValorFrete->isReadOnly());

    // Own transport of the sender may be charged again.
    campo("CODIGO_MODALIDADE_FRETE")->SetAsInteger(3);
    // Only the box is expected to open again. The 150 cleared above is not expected back, so the
    // user has to enter the charge anew.
    d->dblkModalidadeFreteCloseUp(d->dblkModalidadeFrete);
    EXPECT_TRUE(d->cbCobrarFreteCliente->isEnabled());
}

TEST_F(Complementos, TheModalitiesOfferedFollowTheNfeLayoutAndTheClient)
{
    pedido(801, {{"FECHADO", 0}});
    TF_DigitacaoPedidoDetalhe *d = abre(801);
    // Reloads before reading, so each call sees the parameters and client row just updated. The
    // codes are kept in query order because the tests compare the order as well as the content.
    auto codigos = [&] {
        d->carregaModalidadeFretePadrao();
        QStringList r;
        for (d->Q_ModalidadePadrao->First(); !d->Q_ModalidadePadrao->Eof(); d->Q_ModalidadePadrao->Next())
            r << d->Q_ModalidadePadrao->FieldByName("CODIGO_MODALIDADE_FRETE")->AsString();
        return r;
    };
    host("UPDATE NOVRA_VEN.PARAMETROS SET VERSAO_XML_NFE = '3.10' WHERE CODIGO_EMPRESA = 1");
    EXPECT_EQ(codigos(), (QStringList{"1", "0", "2", "9"})) << "the company's default first; no 3 and 4 before layout 4";
    host("UPDATE NOVRA_VEN.PARAMETROS SET VERSAO_XML_NFE = '4.00' WHERE CODIGO_EMPRESA = 1");
    EXPECT_EQ(codigos(), (QStringList{"1", "0", "2", "3", "4", "9"}));
    // With client modality 3 the order is 3, then the company's default 1, then the rest
    // ascending: 0, 2, 4, 9. A modality moved to the front is not repeated further down.
    host("UPDATE NOVRA_FIN.CLIENTE SET CODIGO_MODALIDADE_FRETE = 3, COBRAR_FRETE_VENDA = 1 WHERE CODIGO_CLIENTE = 30");
    EXPECT_EQ(codigos(), (QStringList{"3", "1", "0", "2", "4", "9"})) << "the client's own modality comes first";
    // Order 801 was stored without a modality and the list has been loaded three times by now. The
    // field still being Null shows that loading fills defaults for new orders only.
    EXPECT_EQ(campo("CODIGO_MODALIDADE_FRETE")->IsNull(), true) << "a stored order keeps its modality";

    // A new order takes the first one with its charge.
    delete F_DigitacaoPedidoDetalhe;
    F_DigitacaoPedidoDetalhe = nullptr;
    d = novo();
    campo("CODIGO_CLIENTE")->SetAsInteger(30);
    // The client has to be set before this call, because the first modality offered, 3 with its
    // charge, comes from client 30's row. Without that client the company's default 1 would lead.
    d->carregaModalidadeFretePadrao();
    EXPECT_EQ(campo("CODIGO_MODALIDADE_FRETE")->AsInteger(), 3);
    EXPECT_EQ(campo("COBRAR_FRETE_VENDA")->AsInteger(), 1);
    EXPECT_TRUE(d->cbCobrarFreteCliente->isChecked());
    EXPECT_TRUE(d->cbCobrarFreteCliente->isEnabled());
}

TEST_F(Complementos, SpeciesTeamAndRegistryDefaults)
{
    pedido(801, {{"FECHADO", 0}});
    TF_DigitacaoPedidoDetalhe *d = abre(801);

    // Two allowed species without a default: the database's first.
    host("INSERT INTO NOVRA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) VALUES (10, 'Pix', 'AV')");
    host("INSERT INTO NOVRA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) VALUES (11, 'Carteira', 'CA')");
    host("INSERT INTO NOVRA_FIN.ESPECIE_COBRANCA_CLIENTE (CODIGO_CLIENTE, ID_ESPECIE_COBRANCA) VALUES (30, 10)");
    host("UPDATE NOVRA_VEN.PARAMETROS SET ID_ESPECIE_COBRANCA_PADRAO = 11 WHERE CODIGO_EMPRESA = 1");
    EXPECT_EQ(d->buscaEspecieCobrancaPadrao(8, 5, 30, 1), 9);
    // Being marked as the client's default outranks position: species 10 now wins over 9, which
    // was returned a moment ago.
    host("UPDATE NOVRA_FIN.ESPECIE_COBRANCA_CLIENTE SET PADRAO = 1 WHERE ID_ESPECIE_COBRANCA = 10");
    EXPECT_EQ(d->buscaEspecieCobrancaPadrao(8, 5, 30, 1), 10);
    // None allowed for the condition: the last billed order of the category, else the company's.
    host("INSERT INTO NOVRA_FIN.ESPECIE_COBRANCA_CONDICAO (ID_ESPECIE_COBRANCA, SEQUENCIAL_CONDICAO_PAGAMENTO) VALUES (9, 99)");
    // A species without rows in this table was accepted for the condition asked about. Once 9 and
    // 10 are tied to condition 99 alone, neither fits, and the search falls through to the
    // company's default 11.
    host("INSERT INTO NOVRA_FIN.ESPECIE_COBRANCA_CONDICAO (ID_ESPECIE_COBRANCA, SEQUENCIAL_CONDICAO_PAGAMENTO) VALUES (10, 99)");
    EXPECT_EQ(d->buscaEspecieCobrancaPadrao(8, 5, 30, 1), 11);
    // A billed order of the same client and category ranks above the company's default, so the
    // answer moves from 11 to 10. The second argument is the category, which the next check
    // changes to 6 to get 11 back.
    pedido(802, {{"SITUACAO", "F"}, {"ID_ESPECIE_COBRANCA", 10}, {"DATA_CRIACAO", "SQL:SYSDATE - 1"}});
    EXPECT_EQ(d->buscaEspecieCobrancaPadrao(8, 5, 30, 1), 10);
    EXPECT_EQ(d->buscaEspecieCobrancaPadrao(8, 6, 30, 1), 11) << "another category's order does not count";

    // The user's team with the agent: one team gives its code, two give none.
    host("INSERT INTO NOVRA_VEN.EQUIPE_VENDA (ID_EQUIPE_VENDA, CODIGO_EQUIPE_VENDA, DESCRICAO) VALUES (1, 11, 'Norte')");
    host("INSERT INTO NOVRA_VEN.EQUIPE_VENDA (ID_EQUIPE_VENDA, CODIGO_EQUIPE_VENDA, DESCRICAO) VALUES (2, 12, 'Sul')");
    host("INSERT INTO NOVRA_VEN.EQUIPE_VENDA_USUARIO (ID_EQUIPE_VENDA, USERNAME) VALUES (1, 'FATURISTA')");
    host("INSERT INTO NOVRA_VEN.EQUIPE_VENDA_USUARIO (ID_EQUIPE_VENDA, USERNAME) VALUES (2, 'FATURISTA')");
    host("INSERT INTO NOVRA_VEN.EQUIPE_VENDA_MEMBRO (ID_EQUIPE_VENDA, CODIGO_REPRESENTANTE) VALUES (1, 20)");
    host("INSERT INTO NOVRA_VEN.EQUIPE_VENDA_MEMBRO (ID_EQUIPE_VENDA, CODIGO_REPRESENTANTE) VALUES (2, 21)");
    EXPECT_EQ(d->buscaEquipeVendaUsuario(20), "11");
    EXPECT_EQ(d->buscaEquipeVendaUsuario(0), "") << "any member: both teams";
    // Agent 20 is now a member of both of the user's teams. The answer is empty rather than the
    // first team found, since picking one would be a guess.
    host("INSERT INTO NOVRA_VEN.EQUIPE_VENDA_MEMBRO (ID_EQUIPE_VENDA, CODIGO_REPRESENTANTE) VALUES (2, 20)");
    EXPECT_EQ(d->buscaEquipeVendaUsuario(20), "");
    EXPECT_EQ(d->buscaEquipeVendaUsuario(22), "");

    // The registry consultation of a category.
    host("UPDATE NOVRA_VEN.CATEGORIA_PEDIDO SET CONSULTA_SIT_CLIENTE_SEFAZ = 0 WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 6");
    host("UPDATE NOVRA_VEN.CATEGORIA_PEDIDO SET CONSULTA_SIT_CLIENTE_SEFAZ = 1 WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 7");
    // Zero, meaning no category chosen yet, asks just as an unset flag does. Only an explicit 0 in
    // the flag or a category that does not exist turns the consultation off.
    EXPECT_TRUE(d->ativaConsultaSEFAZ(0));
    EXPECT_TRUE(d->ativaConsultaSEFAZ(5)) << "not set asks";
    EXPECT_FALSE(d->ativaConsultaSEFAZ(6));
    EXPECT_TRUE(d->ativaConsultaSEFAZ(7));
    EXPECT_FALSE(d->ativaConsultaSEFAZ(999)) << "an unknown category does not ask";
}

TEST_F(Complementos, TheCreditRequestOpensForTheOrdersClient)
{
    host("UPDATE NOVRA_VEN.PARAMETROS SET ATIVAR_CONTROLE_ANALI_CREDITO = 1 WHERE CODIGO_EMPRESA = 1");
    // USER is resolved by the database to the connected user, so the permission goes to whoever
    // the test session runs as.
    host("INSERT INTO NOVRA_VEN.PERMISSAO_ANALISE_CREDITO (CODIGO_EMPRESA, USUARIO, SOLICITAR_CREDITO) VALUES (1, USER, 1)");
    pedido(801, {{"FECHADO", 0}});
    TF_DigitacaoPedidoDetalhe *d = abre(801);
    QVariant cliente, origem;
    // The values are copied out while the request form is alive, because it is gone once the click
    // returns. Capturing by reference is sound here: the dialog runs inside the click below, while
    // both variables still exist.
    modal->expect([&](TForm *form) {
        auto *e = static_cast<TF_Solicita_Alteracao_Limite_Credito_Detalhe *>(form);
        cliente = e->MainTable->FieldByName("CODIGO_CLIENTE")->Value();
        origem = e->MainTable->FieldByName("ORIGEM")->Value();
        return mrCancel;
    });
    dialogs->expect(IDNO);  // the new request is left unsaved
    d->B_SolicitaCreditoClick(d->btnSolicitaCredito);
    // Nothing pending means the request form did open and run the lambda. Otherwise the two values
    // below would be invalid variants and the failure harder to read.
    EXPECT_EQ(modal->pending(), 0);
    EXPECT_EQ(cliente.toInt(), 30);
    EXPECT_EQ(origem.toString(), "PD");
    EXPECT_EQ(F_Solicita_Alteracao_Limite_Credito, nullptr) << "the list is released";

    // The check is on the client's entity code, so this is the field cleared, although the request
    // itself is opened with the client code.
    campo("CODIGO_ENTIDADE_CLIENTE")->Clear();
    d->B_SolicitaCreditoClick(d->btnSolicitaCredito);
    EXPECT_EQ(dialogs->lastText(), "É Necessário Selecionar um Cliente Para Solicitar Crédito");
}

// ---- Credit panel and discounts ------------------------------------------------------------------

TEST_F(Complementos, DailyLimitAgainstTheDaysOrders)
{
    // Client 30 is a branch of head office 31; order 801 holds 900.00.
    host("UPDATE NOVRA_FIN.CLIENTE SET CGC_MATRIZ = '12345678909' WHERE CODIGO_CLIENTE = 30");
    // Order 801 is the one being edited, and its own 10 x 90 = 900 is weighed apart from the day's
    // other orders. Those are 802 with 3 000 and 803 with 4 000, which make the network's 7 000;
    // 804 and 805 must add nothing.
    pedido(801, {{"FECHADO", 0}});
    item(1, 801, 51, "U", 10, 90);
    pedido(802, {{"FECHADO", 0}});
    item(2, 802, 51, "U", 10, 300);  // 3 000 of the client today
    pedido(803, {{"FECHADO", 0}, {"CODIGO_CLIENTE", 31}});
    item(3, 803, 51, "U", 10, 400);  // 4 000 of the head office today
    pedido(804, {{"SITUACAO", "C"}});
    item(4, 804, 51, "U", 10, 1000);  // cancelled
    pedido(805, {{"DATA_EMISSAO", "SQL:TRUNC(SYSDATE) - 1"}});
    item(5, 805, 51, "U", 10, 1000);  // yesterday
    TF_DigitacaoPedidoDetalhe *d = abre(801);
    struct Caso {
        const char *nome;
        QVariant proprio, matriz;
        double valor;
        bool excede;
    } casos[] = {
        {"head office's 10 000 less the network's 7 000 leaves 3 000", 0.0, 10000.0, 2100, false},
        {"a cent more exceeds", 0.0, 10000.0, 2100.01, true},
        {"a negative limit means none", -1.0, 10000.0, 1e6, false},
        {"no limit at all", QVariant(), QVariant(), 1e6, false},
        {"5 000 daily with 6 000 ordered", 5000.0, QVariant(), 0.01, true},
    };
    // In the first case 10 000 - 7 000 leaves 3 000, and the open order's 900 plus 2 100 fills it
    // exactly, so reaching the limit is allowed. A limit of 0 on the client defers to the head
    // office, while -1 lifts the limit even though the head office has one.
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // The start of the case's name works as a switch, so it must not be reworded. The case
        // also has to stay last: the extra 3 000 would raise the network's day to 10 000 and spoil
        // the head office cases.
        if (QString::fromUtf8(c.nome).startsWith("5 000"))
            item(6, 802, 51, "U", 10, 300);  // the client's day grows to 6 000
        // Both limits are written in every round, Null included, so that no value from the case
        // before remains.
        host("UPDATE NOVRA_FIN.CLIENTE SET LIMITE_PEDIDO = :l WHERE CODIGO_CLIENTE = 30", {{"l", c.proprio}});
        host("UPDATE NOVRA_FIN.CLIENTE SET LIMITE_PEDIDO = :l WHERE CODIGO_CLIENTE = 31", {{"l", c.matriz}});
        // Limits and the day's orders have just changed, so the credit data are loaded again
        // before the check that uses them.
        d->CarregaCreditoCliente();
        EXPECT_EQ(d->UltrapassouLimiteDia(c.valor), c.excede);
    }
}

// The day's orders are valued item by item as the order screens value them: a shipped item by
// what was shipped (boxes by their count, a piece of a product sold by the kilo by its weight,
// else its count times the product's net weight), an unshipped one by its quantity.
TEST_F(Complementos, DailyLimitValuesShippedItemsByWhatWasShipped)
{
    pedido(801, {{"FECHADO", 0}});
    pedido(802, {{"FECHADO", 0}});
    // 10 boxes of 98 kg shipped at 300.00 a box: 10 x 300 = 3 000.00.
    item(1, 802, 51, "U", 10, 300, {{"EXPEDIDO", 1}, {"QUANTIDADE_EXPEDIDO", 10}, {"QUANTIDADE_PESO", 980}});
    // 5 pieces sold by the kilo, shipped without a weight: 5 x 3 kg x 100.00 = 1 500.00.
    item(2, 802, 52, "U", 5, 100, {{"EXPEDIDO", 1}, {"QUANTIDADE_EXPEDIDO", 5}});
    // A weight item shipped at 12.5 kg of the 10 ordered: 12.5 x 4.00 = 50.00.
    item(3, 802, 50, "P", 10, 4, {{"EXPEDIDO", 1}, {"QUANTIDADE_PESO", 12.5}});
    // 2 pieces not shipped: 2 x 3 kg x 100.00 = 600.00.
    item(4, 802, 52, "U", 2, 100);
    // The day adds up to 5 150. Order 801 has no items, so 6 000 - 5 150 = 850 may still be
    // ordered, and 850.01 is too much.
    const double dia = 3000 + 1500 + 50 + 600;
    host("UPDATE NOVRA_FIN.CLIENTE SET LIMITE_PEDIDO = 6000 WHERE CODIGO_CLIENTE = 30");
    TF_DigitacaoPedidoDetalhe *d = abre(801);
    d->CarregaCreditoCliente();
    EXPECT_FALSE(d->UltrapassouLimiteDia(6000 - dia)) << "what is left of the limit fits";
    EXPECT_TRUE(d->UltrapassouLimiteDia(6000 - dia + 0.01)) << "a cent more exceeds";
}

TEST_F(Complementos, CreditPanelPresentation)
{
    host("INSERT INTO NOVRA_VEN.PERMISSAO_ANALISE_CREDITO (CODIGO_EMPRESA, USUARIO, SOLICITAR_CREDITO) VALUES (1, 'FATURISTA', 0)");
    host("UPDATE NOVRA_VEN.PARAMETROS SET ATIVAR_CONTROLE_ANALI_CREDITO = 1 WHERE CODIGO_EMPRESA = 1");
    pedido(801, {{"FECHADO", 0}});
    TF_DigitacaoPedidoDetalhe *d = abre(801);
    ASSERT_TRUE(d->Q_Credito_Cliente->Active());
    EXPECT_EQ(d->Q_Credito_Cliente->FieldByName("VALOR_DISPONIVEL")->DisplayFormat, "#,###,###,##0.00");
    // isVisibleTo() answers whether the button would show if the form did, so the test does not
    // depend on the form being on screen. Visibility follows the company's parameter and enabling
    // follows the user's permission, two separate rules.
    EXPECT_TRUE(d->btnSolicitaCredito->isVisibleTo(d)) << "the company works with credit analysis";
    EXPECT_FALSE(d->btnSolicitaCredito->isEnabled()) << "the user may not ask";
    EXPECT_EQ(d->btnSolicitaCredito->toolTip(), "Você não possui permissão para Solicitar Crédito!");
    // The label is looked up by its object name. Its colour is checked before and after a limit of
    // 500 is granted: red with nothing available, navy with a balance.
    auto *saldo = d->findChild<TDBText *>("lbVALOR_DISPONIVEL");
    EXPECT_EQ(saldo->palette().color(QPalette::WindowText), clr::clRed) << "nothing available";
    host("UPDATE NOVRA_FIN.CLIENTE SET LIMITE_CREDITO = 500 WHERE CODIGO_CLIENTE = 30");
    host("UPDATE NOVRA_VEN.PERMISSAO_ANALISE_CREDITO SET SOLICITAR_CREDITO = 1");
    d->CarregaCreditoCliente();
    EXPECT_EQ(saldo->palette().color(QPalette::WindowText), clr::clNavy);
    EXPECT_TRUE(d->btnSolicitaCredito->isEnabled());
    EXPECT_EQ(d->btnSolicitaCredito->toolTip(), "Criar Solicitação de Crédito");

    // A client analysed by a bureau shows its logo instead of the buttons.
    host("INSERT INTO NOVRA_FIN.TIPO_ANALISE_CREDITO (ID_TIPO_ANALISE_CREDITO, DESCRICAO) VALUES (2, 'Bureau')");
    // The client's column holds the analysis type as text, here the '2' of the type inserted
    // above. With it the logo panel takes the place of both credit buttons, even though the user
    // may now ask.
    host("UPDATE NOVRA_FIN.CLIENTE SET FORMA_ANALISE_CREDITO = '2' WHERE CODIGO_CLIENTE = 30");
    d->CarregaCreditoCliente();
    EXPECT_TRUE(d->pnlLogoAnaliseCredito->isVisibleTo(d));
    EXPECT_FALSE(d->btnSolicitaCredito->isVisibleTo(d));
    EXPECT_FALSE(d->btnAtualizaLimiteCredito->isVisibleTo(d));
}

TEST_F(Complementos, TheSynchronisationButtonAsksFirst)
{
    pedido(801, {{"FECHADO", 0}});
    TF_DigitacaoPedidoDetalhe *d = abre(801);
    const size_t antes = dialogs->shown.size();
    dialogs->expect(IDNO);
    d->btnAtualizaLimiteCreditoClick(d->btnAtualizaLimiteCredito);
    // One more dialog than before, not merely at least one: after No there must be neither a
    // second question nor a result message.
    EXPECT_EQ(dialogs->shown.size(), antes + 1) << "No stops at the first question";

    // The flag is set by hand to stand for a synchronisation already done on this form. It brings
    // a second question after the usual one, so two answers are queued.
    d->vExecutouAtualizacaoLimiteCredCliente = true;
    dialogs->expect(IDYES);
    dialogs->expect(IDYES);
    d->btnAtualizaLimiteCreditoClick(d->btnAtualizaLimiteCredito);
    EXPECT_TRUE(dialogs->lastText().startsWith("O cliente deste pedido já atualizou os dados recentemente."));

    // The flag is still true, yet one answer is queued: after the first question the missing
    // client is reported, and the question about a recent update is not the last text.
    campo("CODIGO_CLIENTE")->Clear();
    dialogs->expect(IDYES);
    d->btnAtualizaLimiteCreditoClick(d->btnAtualizaLimiteCredito);
    EXPECT_EQ(dialogs->lastText(), "É necessário informar o cliente para poder atualizar a Situação !!");
}

TEST_F(Complementos, DiscountsTab)
{
    host("INSERT INTO NOVRA_MAT.ESTADO (UF, NOME, CODIGO_REGIAO_UF) VALUES ('TO', 'Tocantins', 1)");
    // Two groups carry the rates 7 and 4 for the same category, so that the greatest can be told
    // from the last or the sum.
    host("INSERT INTO NOVRA_VEN.ITEM_GRUPO_ICMS (ID_ITEM_GRUPO_ICMS, SEQUENCIAL_GRUPO_ICMS, SEQUENCIAL_CATEGORIA_PEDIDO, DESTINO, DESCONTO_SUFRAMA) "
         "VALUES (1, 1, 5, 1, 7)");
    host("INSERT INTO NOVRA_VEN.ITEM_GRUPO_ICMS (ID_ITEM_GRUPO_ICMS, SEQUENCIAL_GRUPO_ICMS, SEQUENCIAL_CATEGORIA_PEDIDO, DESTINO, DESCONTO_SUFRAMA) "
         "VALUES (2, 2, 5, 1, 4)");
    pedido(801, {{"FECHADO", 0}, {"DESCONTO_PROMOCIONAL", 3}, {"DESCONTO_DUPLICATA", 2}});
    pedido(802, {{"SITUACAO", "F"}, {"DESCONTO_PROMOCIONAL", 3}, {"DESCONTO_DUPLICATA", 2}});

    // No flag, rate or benefit: the tab is hidden.
    TF_DigitacaoPedidoDetalhe *d = abre(801);
    EXPECT_FALSE(d->TabSheet1->TabVisible());

    // A Suframa benefit valid until the issue date itself gives the greatest rate.
    host("UPDATE NOVRA_FIN.CLIENTE SET SUFRAMA = '200100300', DATA_VALIDADE_SUFRAMA = TRUNC(SYSDATE) WHERE CODIGO_CLIENTE = 30");
    // The order's own 3 gives way to 7, and the edit is locked because the rate comes from the
    // benefit. Validity includes its last day: a date of today counts here, and yesterday's,
    // further down, hides the tab.
    d->Visualiza_Descontos();
    EXPECT_TRUE(d->TabSheet1->TabVisible());
    EXPECT_DOUBLE_EQ(campo("DESCONTO_PROMOCIONAL")->AsFloat(), 7);
    EXPECT_TRUE(d->DBEdit2->isReadOnly());
    EXPECT_FALSE(d->Label34->isHidden());
    EXPECT_DOUBLE_EQ(campo("DESCONTO_DUPLICATA")->AsFloat(), 0) << "the agent grants no financial discount";
    host("UPDATE NOVRA_FIN.CLIENTE SET DATA_VALIDADE_SUFRAMA = TRUNC(SYSDATE) - 1 WHERE CODIGO_CLIENTE = 30");
    d->Visualiza_Descontos();
    EXPECT_FALSE(d->TabSheet1->TabVisible()) << "an expired benefit";

    // The agreement that names the most of the order wins, with its ceilings.
    host("UPDATE NOVRA_FIN.REPRESENTANTE SET DESCONTO_PROMOCIONAL = 1, DESCONTO_CONCEDIDO = 1 WHERE CODIGO_REPRESENTANTE = 20");
    // Agreement 1 covers the whole company with rates 2 and 1.5 and a financial ceiling of 3,
    // agreement 2 names client 30 with just a ceiling of 8, and agreement 3 names client 31 and
    // must never apply.
    host("INSERT INTO NOVRA_VEN.CONDICAO_DESCONTO (ID_CONDICAO_DESCONTO, CODIGO_EMPRESA, DESCONTO_PROMOCIONAL, DESCONTO_FINANCEIRO, DESCONTO_FINANCEIRO_ATE) "
         "VALUES (1, 1, 2, 1.5, 3)");
    host("INSERT INTO NOVRA_VEN.CONDICAO_DESCONTO (ID_CONDICAO_DESCONTO, CODIGO_EMPRESA, CODIGO_CLIENTE, DESCONTO_PROMOCIONAL_ATE) VALUES (2, 1, 30, 8)");
    host("INSERT INTO NOVRA_VEN.CONDICAO_DESCONTO (ID_CONDICAO_DESCONTO, CODIGO_EMPRESA, CODIGO_CLIENTE, DESCONTO_PROMOCIONAL) VALUES (3, 1, 31, 9)");
    d->Visualiza_Descontos();
    EXPECT_TRUE(d->TabSheet1->TabVisible());
    // The 7 is left over from the benefit step above, so this check depends on the order of the
    // steps. An agreement with a ceiling but no rate leaves the value and opens the edit, up to 8.
    EXPECT_DOUBLE_EQ(campo("DESCONTO_PROMOCIONAL")->AsFloat(), 7) << "the client's agreement has no rate: the value stays";
    EXPECT_FALSE(d->DBEdit2->isReadOnly());
    EXPECT_DOUBLE_EQ(d->promocional_ate, 8);
    EXPECT_DOUBLE_EQ(d->financeiro_ate, 0) << "the client's agreement wins over the company's";
    // Without its client, agreement 2 is no more specific than agreement 1, and the rates of 1 are
    // applied. A fixed rate locks its edit, unlike the ceiling alone before.
    host("UPDATE NOVRA_VEN.CONDICAO_DESCONTO SET CODIGO_CLIENTE = NULL WHERE ID_CONDICAO_DESCONTO = 2");
    d->Visualiza_Descontos();
    EXPECT_DOUBLE_EQ(campo("DESCONTO_PROMOCIONAL")->AsFloat(), 2);
    EXPECT_TRUE(d->DBEdit2->isReadOnly());
    EXPECT_DOUBLE_EQ(campo("DESCONTO_DUPLICATA")->AsFloat(), 1.5);
    EXPECT_TRUE(d->DBEdit8->isReadOnly());
    EXPECT_DOUBLE_EQ(d->financeiro_ate, 3);
    EXPECT_TRUE(d->DBEdit7->isHidden()) << "the client allows no special discount";

    // An invoiced order shows the fields but keeps its stored discounts.
    delete F_DigitacaoPedidoDetalhe;
    F_DigitacaoPedidoDetalhe = nullptr;
    d = abre(802);
    EXPECT_TRUE(d->TabSheet1->TabVisible());
    // Agreement 1 would give 2 and 1.5 here. The stored 3 and 2 remain, because an invoiced order
    // must keep the figures it was billed with.
    EXPECT_DOUBLE_EQ(campo("DESCONTO_PROMOCIONAL")->AsFloat(), 3);
    EXPECT_DOUBLE_EQ(campo("DESCONTO_DUPLICATA")->AsFloat(), 2);

    // The condition query takes its values from the header.
    d->Q_CondicaoDesconto->Open();
    EXPECT_EQ(d->Q_CondicaoDesconto->ParamByName("p_codigo_cliente")->AsInteger(), 30);
    // Agreements 1 and 2 now both name the company alone, and number 3 is left out as client 31's.
    EXPECT_EQ(d->Q_CondicaoDesconto->RecordCount(), 2) << "the company's agreements";
}

// ---- Representative and team ---------------------------------------------------------------------

TEST_F(Complementos, RegionFilterRefusesAnAgentOutsideTheUsersRegions)
{
    host("UPDATE NOVRA_VEN.PARAMETROS SET FILTRO_DIGITACAO_PEDIDO = 'R' WHERE CODIGO_EMPRESA = 1");
    host("UPDATE NOVRA_RH.FUNCIONARIO SET VISUALIZAR_PEDIDOS = 0 WHERE USERNAME = 'FATURISTA'");
    host("INSERT INTO NOVRA_FIN.REGIAO_VENDA (SEQUENCIAL_REGIAO_VENDA, NOME) VALUES (5, 'Sul')");
    host("INSERT INTO NOVRA_FIN.REGIAO_USUARIO (SEQUENCIAL_REGIAO_VENDA, USUARIO) VALUES (5, 'FATURISTA')");
    TF_DigitacaoPedidoDetalhe *d = novo();
    // An assertion and not an expectation, since every refusal below depends on the region filter
    // having been read from the parameters.
    ASSERT_EQ(d->vFiltro_digitacao_pedido, "R");
    campo("SEQUENCIAL_REGIAO_VENDA")->SetAsInteger(4);
    // The handler shows its message and then throws EAbort to stop the exit, so the text is read
    // after the throw. A region given and a region left empty lead to different messages.
    EXPECT_THROW(d->DBEdit1Exit(d->DBEdit1), EAbort);
    EXPECT_TRUE(dialogs->lastText().startsWith("Este representante não está relacionado com pelo a região de venda ou \r"));
    campo("SEQUENCIAL_REGIAO_VENDA")->Clear();
    EXPECT_THROW(d->DBEdit1Exit(d->DBEdit1), EAbort);
    EXPECT_TRUE(dialogs->lastText().startsWith("Este representante não está relacionado com pelo menos uma região de venda"));

    // Linked to the agent's region the user may pick it; the search lists it.
    host("INSERT INTO NOVRA_FIN.REGIAO_USUARIO (SEQUENCIAL_REGIAO_VENDA, USUARIO) VALUES (4, 'FATURISTA')");
    campo("SEQUENCIAL_REGIAO_VENDA")->SetAsInteger(4);
    d->DBEdit1Exit(d->DBEdit1);
    EXPECT_TRUE(d->Agente_OK);
    EXPECT_EQ(campo("NOME_FANTASIA_REPRESENTANTE")->AsString(), "Carlos");
    EXPECT_EQ(campo("FORMA_PEDIDO")->AsString(), "T");
    QStringList agentes;
    // The search answers with the agent's entity code, 200, while the order stores the
    // representative's code, 20.
    escolhe(1, "200", &agentes);
    d->b_representante->Click();
    EXPECT_EQ(agentes, QStringList{"200"});
}

TEST_F(Complementos, TeamFilterFillsTheAgentsOnlyTeam)
{
    host("UPDATE NOVRA_VEN.PARAMETROS SET FILTRO_DIGITACAO_PEDIDO = 'E' WHERE CODIGO_EMPRESA = 1");
    host("INSERT INTO NOVRA_VEN.EQUIPE_VENDA (ID_EQUIPE_VENDA, CODIGO_EQUIPE_VENDA, DESCRICAO) VALUES (1, 11, 'Norte')");
    host("INSERT INTO NOVRA_VEN.EQUIPE_VENDA (ID_EQUIPE_VENDA, CODIGO_EQUIPE_VENDA, DESCRICAO) VALUES (2, 12, 'Sul')");
    host("INSERT INTO NOVRA_VEN.EQUIPE_VENDA_USUARIO (ID_EQUIPE_VENDA, USERNAME) VALUES (1, 'FATURISTA')");
    host("INSERT INTO NOVRA_VEN.EQUIPE_VENDA_USUARIO (ID_EQUIPE_VENDA, USERNAME) VALUES (2, 'FATURISTA')");
    // The user belongs to both teams but agent 20 only to the first, so the two memberships share
    // one team and it can be filled without asking.
    host("INSERT INTO NOVRA_VEN.EQUIPE_VENDA_MEMBRO (ID_EQUIPE_VENDA, CODIGO_REPRESENTANTE) VALUES (1, 20)");
    TF_DigitacaoPedidoDetalhe *d = novo();
    d->DBEdit1Exit(d->DBEdit1);
    EXPECT_EQ(campo("CODIGO_EQUIPE_VENDA")->AsString(), "11");
    EXPECT_EQ(campo("ID_EQUIPE_VENDA")->AsInteger(), 1);
    EXPECT_EQ(campo("DESCRICAO_EQUIPE_VENDA")->AsString(), "Norte");

    // Another team of the user that lacks the agent refuses it.
    campo("CODIGO_EQUIPE_VENDA")->SetAsInteger(12);
    // Team 12 is one of the user's, so it passes on its own. It is the pair of team and agent that
    // fails, as agent 20 is not among its members.
    EXPECT_THROW(d->DBEdit1Exit(d->DBEdit1), EAbort);
    EXPECT_EQ(dialogs->lastText(), "Este representante não existe ou não está relacionado\rcom a Equipe de Venda informada !");

    // The team search lists the user's teams; a code of no team of the user clears the team.
    QStringList equipes;
    escolhe(1, "12", &equipes);
    d->b_EquipeVenda->Click();
    EXPECT_EQ(equipes, (QStringList{"11", "12"}));
    EXPECT_EQ(campo("ID_EQUIPE_VENDA")->AsInteger(), 2);
    // No team has code 13. Leaving the field throws nothing; the key and description of team 2,
    // just picked, are cleared so they cannot stay beside a code that is not theirs.
    campo("CODIGO_EQUIPE_VENDA")->SetAsInteger(13);
    d->dbEquipeVendaExit(d->dbEquipeVenda);
    EXPECT_TRUE(campo("ID_EQUIPE_VENDA")->IsNull());
    EXPECT_TRUE(campo("DESCRICAO_EQUIPE_VENDA")->IsNull());
}

TEST_F(Complementos, AnInactiveAgentIsRefusedAfterItsDataWereFilled)
{
    // The active flag is kept on the entity, here 200, and not on the representative's row for
    // code 20.
    host("UPDATE NOVRA_VEN.ENTIDADE SET ATIVA = 0 WHERE ID_ENTIDADE = 200");
    TF_DigitacaoPedidoDetalhe *d = novo();
    // The code is emptied first so that the 20 and "Carlos" found at the end can only have been
    // filled by the handler, before it threw. Callers must therefore not take a filled agent as an
    // accepted one.
    campo("CODIGO_REPRESENTANTE")->Clear();
    EXPECT_THROW(d->DBEdit1Exit(d->DBEdit1), EAbort);
    EXPECT_EQ(dialogs->lastText(), "Atenção! Esse Agente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ");
    EXPECT_EQ(campo("CODIGO_REPRESENTANTE")->AsInteger(), 20);
    EXPECT_EQ(campo("NOME_FANTASIA_REPRESENTANTE")->AsString(), "Carlos");
}

}  // namespace
