// The load-list detail form: what it shows in each mode and with each
// transport-document switch, and the transport lookups with their refusals.
#include "vcl/WindowFrame.h"
#include "RomaneioFixture.h"
#include "db/EditMask.h"
#include "framework/U_PesquisaGlobal.h"

namespace {

// Adds no data of its own: each test changes the base fixture's load list 1 through host() and
// then looks at the form that abreDetalhe() opens. What is written before the form opens shapes
// how it appears; later writes need a handler or a reload to be noticed.
class RomaneioDetalhe : public RomaneioFixture { };

// The baseline for the switch tests: with the fixture's parameters as they stand, the optional
// transport, certificate and freight parts must be absent, so a later test that finds them visible
// proves its own switch.
TEST_F(RomaneioDetalhe, ClosingModeShowsItemsCreditAndHooksButNoFreight)
{
    abreDetalhe([&](TF_Faturamento_Detalhe_Romaneio *d) {
        EXPECT_EQ(d->Caption(), QStringLiteral("Detalhes Romaneio"));
        EXPECT_FALSE(F_Faturamento->frete);
        EXPECT_TRUE(d->TabPedidoSemLeitor->TabVisible());
        EXPECT_FALSE(d->TabPedidoSemLeitorLodrinha->TabVisible());
        EXPECT_EQ(d->PageControl1->ActivePage(), d->TabPedidoSemLeitor);
        // isVisibleTo(d) asks whether the control would show if the form did, so it reports the
        // form's own choice for the control. Pages are checked with TabVisible instead, because a
        // page that is not the current one is hidden anyway.
        EXPECT_TRUE(d->GroupBox4->isVisibleTo(d));
        EXPECT_TRUE(d->Panel2->isVisibleTo(d));
        EXPECT_TRUE(d->CheckBox1->isVisibleTo(d));
        EXPECT_FALSE(d->b_ImportaPesos->isEnabled());
        EXPECT_FALSE(d->TBS_frete->TabVisible());
        EXPECT_FALSE(d->b_CalcularFrete->isVisibleTo(d));
        EXPECT_FALSE(d->b_FecharFrete->isVisibleTo(d));
        EXPECT_FALSE(d->TabSheet3->TabVisible());
        EXPECT_FALSE(d->edtPedidoCTe->isVisibleTo(d));
        EXPECT_FALSE(d->tbsTransporte->TabVisible());
        EXPECT_FALSE(d->cmbTipoOperacaoTransportadora->isVisibleTo(d));
        EXPECT_EQ(d->btnEncerrar->text(), QStringLiteral("&Fechar Romaneio"));
        EXPECT_TRUE(d->btnEncerrar->isEnabled());
        EXPECT_EQ(d->Q_Item_Pedido->RecordCount(), 2);
        // The form asks for 770 and gets what the screen (1366 x 768) can give it, its frame
        // (title bar included) on the screen too.
        const QRect area = d->screen()->availableGeometry();
        EXPECT_TRUE(area.contains(FrameRect(d)));
        // The 40 pixels allow for the window frame. With the check before it, the form has to fit
        // the screen and still use nearly all of its height.
        EXPECT_GE(d->height(), area.height() - 40) << "all the screen's height the frame leaves";
    });
}


// The plate field takes the mask of its state ("lll 9a99" for the load list's TO, "lll9a99" for an
// empty state once the state list is left), the container field the company's export mask; closing
// the form takes the plate's mask off the workspace's field, which outlives it.
TEST_F(RomaneioDetalhe, PlateAndContainerFieldsTakeTheirMasks)
{
    // In an edit mask, the parts after the semicolons say whether literals are stored and which
    // character marks a blank; the text before the first one is the pattern itself.
    const QString container = QStringLiteral("LLLL 999999-9;1;_");
    host("INSERT INTO NOVRA_VEN.PARAMETRO_EXPORTACAO (CODIGO_EMPRESA, MASCARA_NUMERO_CONTAINER) VALUES (1, :M)", {{"M", container}});
    host("UPDATE NOVRA_VEN.ROMANEIO SET UF_PLACA = 'TO'");
    abreDetalhe([&](TF_Faturamento_Detalhe_Romaneio *d) {
        // The expected value goes through the same conversion the form needs, so the test compares
        // masks in the notation of the setup and not in Qt's input-mask syntax.
        EXPECT_EQ(d->DBEdit1->inputMask(), EditMaskToInputMask(QStringLiteral("lll 9a99")));
        EXPECT_EQ(d->DBEdit11->inputMask(), EditMaskToInputMask(container));
        campo("UF_PLACA")->SetAsString(QString());
        // Emptying the state does not change the mask by itself; the exit of the state list does,
        // so its handler is called after the field is set.
        d->cmbUFExit(nullptr);
        EXPECT_EQ(d->DBEdit1->inputMask(), EditMaskToInputMask(QStringLiteral("lll9a99")));
    });
    // Checked after abreDetalhe() has returned, when the form is closed. The field belongs to the
    // workspace's dataset and would otherwise carry the mask on into whatever shows it next.
    EXPECT_TRUE(campo("PLACA_VEICULO")->EditMask.isEmpty());
}

}  // namespace

namespace {

// Opens the form four times with different parameters, and each block starts from what the block
// before left in the database. Moving a block therefore changes the carrier, the freight type or
// the company number it runs with.
TEST_F(RomaneioDetalhe, TransportDocumentSwitchesAndFreightMode)
{
    // A carrier that issues CT-e and MDF-e by itself, the multi-CT-e integration
    // and CSN control.
    host("UPDATE NOVRA_VEN.ROMANEIO SET SEQUENCIAL_TRANSPORTADORA = 7");
    host("UPDATE NOVRA_VEN.PARAMETROS SET ATIVAR_INTEGRACAO_MULTI_CTE = 1, UTILIZA_CONTROLE_CSN = 1 WHERE CODIGO_EMPRESA = 1");
    // Gives the operation-type list one row to load, which is counted below.
    host("INSERT INTO NOVRA_VEN.TIPO_OPERACAO_TRANSP VALUES (1, '01', 'Venda')");
    abreDetalhe([&](TF_Faturamento_Detalhe_Romaneio *d) {
        EXPECT_TRUE(d->edtPedidoCTe->isVisibleTo(d));
        EXPECT_TRUE(d->lblPedidoCTe->isVisibleTo(d));
        EXPECT_TRUE(d->btnPesquisaPedidoCTe->isVisibleTo(d));
        EXPECT_TRUE(d->tbsTransporte->TabVisible());
        EXPECT_TRUE(d->cmbTipoOperacaoTransportadora->isVisibleTo(d));
        EXPECT_TRUE(d->TabSheet3->TabVisible());
        EXPECT_TRUE(d->DBEditCarregamento->isVisibleTo(d));
        EXPECT_EQ(d->Q_TIpoOperacaoTransportadora->RecordCount(), 1);
        // Changing to a carrier without CT-e hides the order and clears it; no
        // carrier hides the tab.
        d->Romaneio()->FieldByName("ID_CTE_PEDIDO")->SetAsInteger(3);
        d->Romaneio()->FieldByName("SEQUENCIAL_TRANSPORTADORA")->SetAsInteger(5);
        // The carrier was set in the dataset by code, so the exit handler has to be called for the
        // form to follow it.
        d->DBEdit2Exit(d->DBEdit2);
        // Carrier 5 neither issues CT-e, so the order field goes, nor MDF-e, so the transport page
        // goes.
        EXPECT_FALSE(d->edtPedidoCTe->isVisibleTo(d));
        EXPECT_FALSE(d->tbsTransporte->TabVisible());
        d->Romaneio()->FieldByName("SEQUENCIAL_TRANSPORTADORA")->Clear();
        d->DBEdit2Exit(d->DBEdit2);
        // Clearing the carrier empties its name as well, and the CT-e order 3 entered under
        // carrier 7 must be gone too, since it would make no sense without that carrier.
        EXPECT_TRUE(d->Romaneio()->FieldByName("ID_CTE_PEDIDO")->IsNull());
        EXPECT_TRUE(d->Romaneio()->FieldByName("RAZAO_SOCIAL")->IsNull());
    });

    // The company's own carrier record issuing MDF-e shows the tab for any
    // carrier.
    host("UPDATE NOVRA_FIS.EMPRESA SET CGC = '04.252.011/0001-10' WHERE CODIGO_EMPRESA = 1");
    // Carrier 5 is the one that hid the transport page above. The page showing now must therefore
    // come from the company number set just before, not from the carrier.
    host("UPDATE NOVRA_VEN.ROMANEIO SET SEQUENCIAL_TRANSPORTADORA = 5");
    abreDetalhe([&](TF_Faturamento_Detalhe_Romaneio *d) { EXPECT_TRUE(d->tbsTransporte->TabVisible()); });

    // Freight mode: freight closing applies to a sender-paid load list.
    host("UPDATE NOVRA_VEN.PARAMETROS SET FECHAMENTO_FRETE_FATURAMENTO = 1, ATIVAR_INTEGRACAO_MULTI_CTE = 0 WHERE CODIGO_EMPRESA = 1");
    // Modality 0 is the sender-paid freight that freight closing applies to; the saving test uses
    // the same value to make the crew mandatory.
    host("UPDATE NOVRA_VEN.ROMANEIO SET CODIGO_MODALIDADE_FRETE = 0");
    // The workspace is opened again so that the new parameters take effect; the fixture's f must
    // point to the new one, as the helpers work through it.
    f = abreWorkspace();
    abreDetalhe([&](TF_Faturamento_Detalhe_Romaneio *d) {
        EXPECT_TRUE(F_Faturamento->frete);
        EXPECT_TRUE(d->TBS_frete->TabVisible());
        EXPECT_FALSE(d->Panel2->isVisibleTo(d));
        EXPECT_FALSE(d->TabSheet3->TabVisible());  // no certificates in freight mode, CSN or not
        EXPECT_TRUE(d->TabSheet2->TabVisible());
        EXPECT_FALSE(d->TabFreteAutomatico->TabVisible());
        EXPECT_TRUE(d->b_FecharFrete->isVisibleTo(d));
        EXPECT_FALSE(d->b_CalcularFrete->isVisibleTo(d));
        // Hidden again because the multi-CT-e integration was switched off together with turning
        // freight closing on.
        EXPECT_FALSE(d->cmbTipoOperacaoTransportadora->isVisibleTo(d));
        EXPECT_TRUE(d->TabPedidoSemLeitor->TabVisible());
    });

    // Without items shipped without reader nor any other tab the page control
    // goes.
    host("UPDATE NOVRA_VEN.PARAMETROS SET FECHAMENTO_FRETE_FATURAMENTO = 0, UTILIZA_CONTROLE_CSN = 0 WHERE CODIGO_EMPRESA = 1");
    // With 'L' on the items, none counts as shipped without reader, so that page has nothing to
    // show. The company number is cleared next, or the transport page would stay visible for
    // carrier 5 and keep the page control alive.
    host("UPDATE NOVRA_VEN.ITEM_PEDIDO SET MODO_EMBARQUE = 'L'");
    host("UPDATE NOVRA_FIS.EMPRESA SET CGC = NULL");
    f = abreWorkspace();
    abreDetalhe([&](TF_Faturamento_Detalhe_Romaneio *d) {
        EXPECT_FALSE(d->PageControl1->isVisibleTo(d));
        EXPECT_FALSE(d->CheckBox1->isVisibleTo(d));
        // Without the page control the form shrinks to a fixed 460 plus whatever height Panel2
        // has, so the check holds if the panel is resized.
        EXPECT_EQ(d->height(), 460 + d->Panel2->height());
    });
}

// MascaraPlaca is static and needs no form. A Brazilian state gives the mask with a space after
// the letters; an empty state and "EX" both give the one without.
TEST_F(RomaneioDetalhe, PlateMaskFollowsTheState)
{
    EXPECT_EQ(TF_Faturamento_Detalhe_Romaneio::MascaraPlaca("SP"), QStringLiteral("lll 9a99"));
    EXPECT_EQ(TF_Faturamento_Detalhe_Romaneio::MascaraPlaca(""), QStringLiteral("lll9a99"));
    EXPECT_EQ(TF_Faturamento_Detalhe_Romaneio::MascaraPlaca("EX"), QStringLiteral("lll9a99"));
}

// Table-driven: each case prepares one situation on the same open form, tries to save the row, and
// expects either a given message or silence. Afterwards the row is restored so that the next case
// starts from the stored load list.
TEST_F(RomaneioDetalhe, RecordRulesRefuseAndKeepTheRowInEditWithWhatWasTyped)
{
    // Four CT-e orders, each set up for one outcome with carrier 7. Order 40 has 1000 and no
    // transport document, so it has balance. Order 41 has 500 fully used by a document of 500, so
    // its balance is 0. Order 42 has another issuer (50, not 52), and order 43 is in situation
    // 'F', closed.
    host("INSERT INTO NOVRA_FIS.CTE_PEDIDO (ID_CTE_PEDIDO, ID_EMITENTE, CODIGO_EMPRESA, SITUACAO, VALOR_PEDIDO) VALUES (40, 52, 1, 'A', 1000)");
    host("INSERT INTO NOVRA_FIS.CTE_PEDIDO (ID_CTE_PEDIDO, ID_EMITENTE, CODIGO_EMPRESA, SITUACAO, VALOR_PEDIDO) VALUES (41, 52, 1, 'P', 500)");
    host("INSERT INTO NOVRA_FIS.CONHECIMENTO_TRANSPORTE (ID_CONHECIMENTO_TRANSPORTE, SITUACAO, ID_CTE_PEDIDO, VALOR_TOTAL) VALUES (1, 'A', 41, 500)");
    host("INSERT INTO NOVRA_FIS.CTE_PEDIDO (ID_CTE_PEDIDO, ID_EMITENTE, CODIGO_EMPRESA, SITUACAO, VALOR_PEDIDO) VALUES (42, 50, 1, 'A', 500)");
    host("INSERT INTO NOVRA_FIS.CTE_PEDIDO (ID_CTE_PEDIDO, ID_EMITENTE, CODIGO_EMPRESA, SITUACAO, VALOR_PEDIDO) VALUES (43, 52, 1, 'F', 500)");
    struct Caso {
        const char *nome;
        std::function<void(TF_Faturamento_Detalhe_Romaneio *)> prepara;
        const char *mensagem;  // null: the post goes through
    };
    // Sets a field of the current load-list row; an invalid QVariant() is how the cases pass a
    // null, for example for no carrier. The cases hold this lambda by reference, so it must
    // outlive them.
    auto valor = [this](const char *c, const QVariant &v) { campo(c)->SetValue(v); };
    const std::vector<Caso> casos = {
        {"seal in freight mode without freight closing",
         [&](auto *) {
             // Freight mode is switched on just for this case; the loop sets it back to false
             // before the next one.
             f->frete = true;
             valor("NUMERO_LACRE", "L-1");
         },
         "Atenção! É Necessário fazer o Encerramento do Frete, caso informado o número do lacre!"},
        {"operation type required by multi-CT-e", [&](auto *) { host("UPDATE NOVRA_VEN.PARAMETROS SET ATIVAR_INTEGRACAO_MULTI_CTE = 1"); },
         "Operação não permitida! É obrigatório informar o Tipo Operação. Por favor verifique."},
        {"seal with an order still loading",
         [&](auto *) {
             // One unfinished order is enough to refuse the seal, although the other stays marked
             // as shipped. The loop sets EXPEDIDO back to 1 for both.
             host("UPDATE NOVRA_VEN.PEDIDO SET EXPEDIDO = 0 WHERE SEQUENCIAL_PEDIDO = 12");
             valor("NUMERO_LACRE", "L-1");
         },
         "Não é permitido gravar o número do lacre no romaneio, pois existem pedidos que não foram encerrados na Expedição. Por favor, verifique!"},
        {"no carrier", [&](auto *) { valor("SEQUENCIAL_TRANSPORTADORA", QVariant()); }, "É necessário selecionar a Transportadora !"},
        {"no carrier without transport",
         [&](auto *) {
             valor("SEQUENCIAL_TRANSPORTADORA", QVariant());
             // Modality 9 means no transport, which lifts the carrier requirement that refused the
             // same empty carrier in the case before.
             valor("CODIGO_MODALIDADE_FRETE", 9);
         },
         nullptr},
        {"hooks without bone-in meat", [&](auto *) { valor("QUANTIDADE_GANCHO", 3); },
         "Operação não permitida! Foi informado a quantidade de ganchos, mas o romaneio não possui carregamento de carne com osso!"},
        {"more hooks than bone-in boxes",
         [&](auto *) {
             // These rows are not undone by the loop, and the next case depends on it: 3 hooks
             // against the 2 packs inserted here are refused, then 2 hooks against the same 2
             // packs pass. The case without bone-in meat has to stay before this one, or it would
             // find these packs.
             host("UPDATE NOVRA_VEN.PRODUTO SET TIPO_CLASSIFICACAO = 'CCO' WHERE SEQUENCIAL_PRODUTO = 1");
             host("UPDATE NOVRA_VEN.ITEM_PEDIDO SET EXPEDIDO = 1");
             host("INSERT INTO NOVRA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, PESO) VALUES (1, 111, 20)");
             host("INSERT INTO NOVRA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, PESO) VALUES (2, 111, 20)");
             valor("QUANTIDADE_GANCHO", 3);
         },
         "Operação não permitida! Quantidade de ganchos maior que o carregamento de carne c/ osso (2)!"},
        {"hooks up to the bone-in boxes", [&](auto *) { valor("QUANTIDADE_GANCHO", 2); }, nullptr},
        {"weighing required", [&](auto *) { host("UPDATE NOVRA_VEN.PARAMETROS SET SOLICITA_PLACA_EXPEDICAO = 1"); },
         "É necessário informar uma pesagem para este romaneio."},
        {"CT-e order required by the carrier", [&](auto *) { valor("SEQUENCIAL_TRANSPORTADORA", 7); },
         "Atenção! A Transportadora informada está parametrizada para gerar Conhecimento de Transporte.\nÉ necessário informar o Pedido CT-e. "},
        {"CT-e order unknown",
         [&](auto *) {
             // Carrier 7 requires a CT-e order, so the cases from here on walk through the checks
             // on it: unknown, another issuer, closed, without balance and finally accepted.
             valor("SEQUENCIAL_TRANSPORTADORA", 7);
             valor("ID_CTE_PEDIDO", 99);
         },
         "Atenção! Pedido CT-e não cadastrado."},
        {"CT-e order of another carrier",
         [&](auto *) {
             valor("SEQUENCIAL_TRANSPORTADORA", 7);
             valor("ID_CTE_PEDIDO", 42);
         },
         "Atenção! O emitente do Pedido CT-e é diferente da transportadora informada."},
        {"CT-e order closed",
         [&](auto *) {
             valor("SEQUENCIAL_TRANSPORTADORA", 7);
             valor("ID_CTE_PEDIDO", 43);
         },
         "Atenção! O Pedido CT-e informado já está Fechado."},
        {"CT-e order without balance",
         [&](auto *) {
             // The balance is the order's value less its transport documents: 500 - 500 = 0, and
             // zero is already refused.
             valor("SEQUENCIAL_TRANSPORTADORA", 7);
             valor("ID_CTE_PEDIDO", 41);
         },
         "Atenção! O Saldo do Pedido CT-e deve ser maior que zero."},
        {"CT-e order with balance",
         [&](auto *) {
             valor("SEQUENCIAL_TRANSPORTADORA", 7);
             valor("ID_CTE_PEDIDO", 40);
         },
         nullptr},
        {"freight justification of 14",
         [&](auto *) {
             f->GravandoFreteRomaneio = true;
             // With its blanks the text has 18 characters, without them 14. The refusal shows that
             // the outer spaces are trimmed before counting.
             valor("JUSTIFICATIVA_ALTERACAO_FRETE", "  12345678901234  ");
         },
         "É Necessário informar uma Justificativa maior que 15 caracteres"},
        {"freight justification of 15",
         [&](auto *) {
             f->GravandoFreteRomaneio = true;
             // Exactly 15 characters are accepted, so the limit is inclusive. The flag set before
             // it is what makes the row's rules look at the justification.
             valor("JUSTIFICATIVA_ALTERACAO_FRETE", "123456789012345");
         },
         nullptr},
        {"inactive driver",
         [&](auto *) {
             valor("CODIGO_MOTORISTA", 62);
             valor("MOTORISTA_NOME", "João Inativo");
         },
         "Atenção! Esse Mototrista encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! "},
        {"inactive carrier",
         [&](auto *) {
             valor("SEQUENCIAL_TRANSPORTADORA", 6);
             valor("RAZAO_SOCIAL", "Transportes Parados");
         },
         "Atenção! Essa Transportadora encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! "},
        {"inactive vehicle", [&](auto *) { valor("CODIGO_VEICULO", 71); }, "Atenção! Veículo encontra-se Inativo no sistema. Verifique!"},
        {"unknown vehicle", [&](auto *) { valor("CODIGO_VEICULO", 79); }, "Atenção! Veículo não localizado. Verifique!"},
        {"delivery sector looked up", [&](auto *) { valor("CODIGO_SETOR_ENTREGA", 30); }, nullptr},
    };
    // The same form serves the whole table, so state left by one case would reach the next; the
    // flags are reset at the start of each round and the row and parameters at its end.
    abreDetalhe([&](TF_Faturamento_Detalhe_Romaneio *d) {
        for (const Caso &c : casos) {
            SCOPED_TRACE(c.nome);
            f->frete = false;
            f->GravandoFreteRomaneio = false;
            // Edit is called just when the row is not in edit yet, since a refused post leaves it
            // in that state on purpose.
            if (f->Q_Romaneio->State() != TDataSetState::dsEdit)
                f->Q_Romaneio->Edit();
            c.prepara(d);
            // Comparing the number of boxes, and not just the last text, shows that a refusal
            // gives one message and an accepted row gives none; the last text alone could come
            // from an earlier case.
            const size_t antes = dialogs->shown.size();
            const bool passou = grava();
            if (c.mensagem) {
                EXPECT_FALSE(passou);
                ASSERT_EQ(dialogs->shown.size(), antes + 1);
                EXPECT_EQ(dialogs->lastText(), QString::fromUtf8(c.mensagem));
                // The row has to stay in edit so that the user can correct what was typed instead
                // of entering it again.
                EXPECT_EQ(f->Q_Romaneio->State(), TDataSetState::dsEdit);
            } else {
                EXPECT_TRUE(passou) << dialogs->lastText().toStdString();
                EXPECT_EQ(dialogs->shown.size(), antes);
            }
            // The name is wrapped in std::string because == on two const char pointers compares
            // addresses, not text. Saving sector code 30 fills in its id 3 without the field's
            // exit handler having run.
            if (std::string(c.nome) == "delivery sector looked up")
                EXPECT_EQ(campo("ID_SETOR_ENTREGA")->AsInteger(), 3);
            if (std::string(c.nome) == "inactive vehicle")
                EXPECT_EQ(campo("CODIGO_VEICULO")->AsInteger(),
                          71);  // the typed value stays
            // Back to the load list as stored.
            if (f->Q_Romaneio->State() == TDataSetState::dsEdit)
                f->Q_Romaneio->Cancel();
            // Cancel drops an edit that was refused, while CancelUpdates drops what an accepted
            // case has already posted to the dataset. Both are needed, as cases of either kind
            // occur.
            f->Q_Romaneio->CancelUpdates();
            host("UPDATE NOVRA_VEN.PARAMETROS SET ATIVAR_INTEGRACAO_MULTI_CTE = 0, SOLICITA_PLACA_EXPEDICAO = 0");
            // Undoes the case that marked order 12 as still loading; otherwise the later rows
            // would run with an unfinished order.
            host("UPDATE NOVRA_VEN.PEDIDO SET EXPEDIDO = 1");
            f->Q_Romaneio->Edit();
        }
        // The flag belongs to the workspace, which outlives this form, so it is cleared before the
        // grid check below.
        f->GravandoFreteRomaneio = false;
    });
    // A tick in the grid never runs the save rules, even without a carrier.
    host("UPDATE NOVRA_VEN.ROMANEIO SET SEQUENCIAL_TRANSPORTADORA = NULL");
    // Reads the list again so that the missing carrier reaches the dataset; with it, a run of the
    // save rules would raise the carrier message.
    f->ReabreRomaneio(0);
    ASSERT_TRUE(f->Q_Romaneio->Locate("SEQUENCIAL_ROMANEIO", 1));
    const size_t antes = dialogs->shown.size();
    f->cxGrid1DBTableView1->ToggleCheck(0, f->cxRomaneio);
    // No new box although the row has no carrier: the tick is stored in SELECAO_EDOC while
    // grava_romaneio stays false.
    EXPECT_EQ(dialogs->shown.size(), antes);
    EXPECT_EQ(campo("SELECAO_EDOC")->AsInteger(), 1);
    EXPECT_FALSE(f->grava_romaneio);
}

// Works on the exit handlers of the lookup fields. The test sets the dataset value and, for the
// vehicle, also the text of the edits, because whether a driver or deliverer is already typed
// decides if the vehicle's crew is used.
TEST_F(RomaneioDetalhe, TransportLookupsFillTheirFieldsAndRefuseUnknownOrInactive)
{
    abreDetalhe([&](TF_Faturamento_Detalhe_Romaneio *d) {
        // A vehicle whose crew names a driver only: the driver comes, deliverer 1
        // is cleared.
        campo("CODIGO_ENTREGADOR")->SetAsInteger(61);
        d->DBEdit9Exit(d->DBEdit9);
        EXPECT_EQ(campo("ENTREGADOR_NOME")->AsString(), QStringLiteral("Pedro Entregador"));
        campo("CODIGO_ENTREGADOR")->Clear();
        // Clears the deliverer again through the same handler, so that the vehicle lookup starts
        // without one.
        d->DBEdit9Exit(d->DBEdit9);
        campo("CODIGO_VEICULO")->SetAsInteger(70);
        d->DBEdit7->setText("70");
        // Empty driver and deliverer edits allow the vehicle to bring its crew; vehicle 70 then
        // supplies driver 60, the plate and its state.
        d->DBEdit8->setText("");
        d->DBEdit9->setText("");
        d->DBEdit7Exit(d->DBEdit7);
        EXPECT_TRUE(campo("VEICULO_DESCRICAO")->AsString().startsWith(QStringLiteral("Truck baú")))
            << campo("VEICULO_DESCRICAO")->AsString().toStdString();
        EXPECT_EQ(campo("CODIGO_MOTORISTA")->AsInteger(), 60);
        EXPECT_EQ(campo("MOTORISTA_NOME")->AsString(), QStringLiteral("José Motorista"));
        EXPECT_TRUE(campo("CODIGO_ENTREGADOR")->IsNull());
        EXPECT_EQ(campo("PLACA_VEICULO")->AsString(), QStringLiteral("QKT4B21"));
        EXPECT_EQ(campo("UF_PLACA")->AsString(), QStringLiteral("TO"));
        // A new vehicle while a driver is typed keeps the driver and reads no crew.
        campo("CODIGO_MOTORISTA")->SetAsInteger(61);
        d->DBEdit8->setText("61");
        campo("CODIGO_VEICULO")->SetAsInteger(72);
        d->DBEdit7->setText("72");
        // Driver 61 is typed this time, so vehicle 72 fills its own description but leaves the
        // driver alone.
        d->DBEdit7Exit(d->DBEdit7);
        EXPECT_EQ(campo("CODIGO_MOTORISTA")->AsInteger(), 61);
        EXPECT_TRUE(campo("VEICULO_DESCRICAO")->AsString().startsWith(QStringLiteral("Toco")));
        // Unknown and inactive vehicles, inactive driver and carrier: a box and a
        // silent abort.
        struct Caso {
            // Each action sets a field and runs its exit handler, and has to end in EAbort after
            // its message. The actions capture by reference and run inside this same lambda, so
            // what they refer to is still there.
            std::function<void()> acao;
            const char *mensagem;
        };
        const std::vector<Caso> casos = {
            {[&] {
                 campo("CEP_FINAL")->SetAsString("99999-999");
                 d->DBE_CEPFinalExit(d->DBE_CEPFinal);
             },
             "CEP Inexistente. Por Favor, verifique!"},
            {[&] {
                 campo("CODIGO_PRODUTO")->SetAsInteger(999);
                 d->DBEProdPredominanteExit(d->DBEProdPredominante);
             },
             "Produto não encontrado. Por favor, verifique!"},
            {[&] {
                 campo("CODIGO_VEICULO")->SetAsInteger(79);
                 d->DBEdit7->setText("79");
                 d->DBEdit7Exit(d->DBEdit7);
             },
             "Atenção! Veículo não localizado. Verifique!"},
            {[&] {
                 campo("CODIGO_VEICULO")->SetAsInteger(71);
                 d->DBEdit7->setText("71");
                 d->DBEdit7Exit(d->DBEdit7);
             },
             "Atenção! Veículo encontra-se Inativo no sistema. Verifique!"},
            {[&] {
                 campo("CODIGO_MOTORISTA")->SetAsInteger(62);
                 d->DBEdit8Exit(d->DBEdit8);
             },
             "Atenção! Esse Motorista encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! "},
            {[&] {
                 campo("CODIGO_ENTREGADOR2")->SetAsInteger(62);
                 d->DBE_Entregador2Exit(d->DBE_Entregador2);
             },
             "Atenção! Esse Entregador 2 encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! "},
            {[&] {
                 campo("SEQUENCIAL_TRANSPORTADORA")->SetAsInteger(6);
                 d->DBEdit2Exit(d->DBEdit2);
             },
             "Atenção! Essa Transportadora encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! "},
        };
        for (const Caso &c : casos) {
            SCOPED_TRACE(c.mensagem);
            EXPECT_THROW(c.acao(), EAbort);
            EXPECT_EQ(dialogs->lastText(), QString::fromUtf8(c.mensagem));
        }
        // The refused postcode does not stay in the field, unlike a refused vehicle when saving,
        // which keeps the typed value.
        EXPECT_TRUE(campo("CEP_FINAL")->IsNull());
        // An unknown product resets the NCM label to a dash, so no code of an earlier product
        // remains on screen.
        EXPECT_EQ(d->LBL_NCM->Caption(), QStringLiteral("-"));
        // The delivery sector fills its description and id; an unknown code clears
        // them.
        campo("CODIGO_SETOR_ENTREGA")->SetAsInteger(30);
        d->DBEdit15Exit(d->DBEdit15);
        EXPECT_EQ(campo("DESCRICAO_SETOR_ENTREGA")->AsString(), QStringLiteral("Centro"));
        EXPECT_EQ(campo("ID_SETOR_ENTREGA")->AsInteger(), 3);
        campo("CODIGO_SETOR_ENTREGA")->SetAsInteger(31);
        d->DBEdit15Exit(d->DBEdit15);
        // Code 31 does not exist and raises no message; clearing the id keeps the load list from
        // pointing to sector 3 under another code.
        EXPECT_TRUE(campo("ID_SETOR_ENTREGA")->IsNull());
        // The carrier search writes the chosen code and runs the exit.
        modal->expect([](TForm *form) {
            auto *p = qobject_cast<TF_PesquisaGlobal *>(form);
            EXPECT_TRUE(p) << ClassName(form).toStdString();
            if (!p)
                return mrCancel;
            // Stands on carrier 5 so that mrOk returns that row. The name checked afterwards is
            // filled by the field's exit handler, not by the search itself.
            EXPECT_TRUE(p->Query->Locate("Código", 5));
            return mrOk;
        });
        d->b_transportadora->Click();
        EXPECT_EQ(campo("SEQUENCIAL_TRANSPORTADORA")->AsInteger(), 5);
        EXPECT_EQ(campo("RAZAO_SOCIAL")->AsString(), QStringLiteral("Transportes Norte"));
    });
}

}  // namespace

namespace {

// Saves twice on one form: first refused for lack of a crew, then accepted with driver and vehicle
// filled in. The form staying open after the first attempt is what makes the second possible.
TEST_F(RomaneioDetalhe, SavingAsksTheSenderFreightCrewThenWritesTheRowAndCloses)
{
    // This parameter together with modality 0, sender-paid freight, is what makes driver, vehicle
    // and carrier mandatory.
    host("UPDATE NOVRA_VEN.PARAMETROS SET VALIDAR_TIPO_FRETE_ROMANEIO = 1 WHERE CODIGO_EMPRESA = 1");
    host("UPDATE NOVRA_VEN.ROMANEIO SET CODIGO_MODALIDADE_FRETE = 0");
    abreDetalhe([&](TF_Faturamento_Detalhe_Romaneio *d) {
        // The refusal must stop the handler before it closes the form, hence the EAbort and the
        // check that the form is still visible.
        EXPECT_THROW(d->B_GravaClick(d->B_Grava), EAbort);
        EXPECT_EQ(dialogs->lastText(),
                  QStringLiteral("Atenção!\rO Frete deste Romaneio está configurado como \"Emitente \"\rNeste caso, os campos, "
                                 "Motorista, Veículo e Transportadora são Obrigatórios. Verifique!"));
        EXPECT_TRUE(d->isVisible());
        campo("CODIGO_MOTORISTA")->SetAsInteger(60);
        campo("MOTORISTA_NOME")->SetAsString("José Motorista");
        campo("CODIGO_VEICULO")->SetAsInteger(70);
        // These three fields play no part in the crew rule; they are there to show that the row's
        // other values reach the table in the same save.
        campo("NUMERO_CERTIFICADO")->SetAsString("CERT-1");
        campo("PLACA_CARRETA")->SetAsString("ABC1D23");
        campo("LACRE_NAVIO")->SetAsString("N-5");
        d->B_GravaClick(d->B_Grava);
        EXPECT_FALSE(d->isVisible());
    });
    // Read back with SQL after the form has closed, so the values must have been written to the
    // table and not just kept in the dataset.
    EXPECT_EQ(banco("SELECT NUMERO_CERTIFICADO FROM NOVRA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 1").toString(), QStringLiteral("CERT-1"));
    EXPECT_EQ(banco("SELECT PLACA_CARRETA FROM NOVRA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 1").toString(), QStringLiteral("ABC1D23"));
    EXPECT_EQ(banco("SELECT LACRE_NAVIO FROM NOVRA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 1").toString(), QStringLiteral("N-5"));
    EXPECT_EQ(banco("SELECT CODIGO_MOTORISTA FROM NOVRA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 1").toInt(), 60);
}

}  // namespace

namespace {

// Starts from the workspace's freight button and not from abreDetalhe(), so it covers setting the
// freight flag, opening the form and resetting the flag afterwards.
TEST_F(RomaneioDetalhe, FreteOpensTheFormInFreightModeOnTheCurrentLoadList)
{
    f = abreWorkspace();
    ASSERT_TRUE(f->Q_Romaneio->Locate("SEQUENCIAL_ROMANEIO", 1));
    modal->expect([](TForm *form) {
        auto *d = qobject_cast<TF_Faturamento_Detalhe_Romaneio *>(form);
        // The cast result is tested first in the same expression, so a form of another class fails
        // the check without using a null pointer.
        EXPECT_TRUE(d && d->TBS_frete->TabVisible());
        EXPECT_TRUE(F_Faturamento->frete);
        // Opening the form in freight mode must not already mark the load list for saving.
        EXPECT_FALSE(F_Faturamento->grava_romaneio);
        return mrCancel;
    });
    f->b_frete->Click();
    EXPECT_EQ(modal->pending(), 0);
    // The flag is back to false once the form closes, even after a cancel; left on, the next
    // detail form would open in freight mode.
    EXPECT_FALSE(f->frete);
    EXPECT_TRUE(f->b_faturar->isEnabled());  // its items have quantities to bill
}

}  // namespace

namespace {

// Leaving the product field resolves the typed code into key, description, NCM and GTIN, the last
// from the material's barcode and its barcode standard.
TEST_F(RomaneioDetalhe, PredominantProductShowsItsNcmAndGtin)
{
    host("INSERT INTO NOVRA_FIS.CLASSIFICACAO_FISCAL (ID_CLASSIFICACAO_FISCAL, CODIGO_NCM, DESCRICAO) VALUES (1, '02013000', 'Carnes desossadas')");
    host("UPDATE NOVRA_VEN.PRODUTO SET ID_CLASSIFICACAO_FISCAL = 1 WHERE SEQUENCIAL_PRODUTO = 1");
    // The barcode is stored with a leading space, and the label is expected without it, so the
    // value is trimmed before it is shown.
    host("UPDATE NOVRA_MAT.MATERIAL SET TIPO_MATERIAL = 'M', CODIGO_BARRA = ' 7891234567895', PADRAO_CODIGO_BARRA = 'EAN13' WHERE ID_MATERIAL = 1");
    abreDetalhe([&](TF_Faturamento_Detalhe_Romaneio *d) {
        campo("CODIGO_PRODUTO")->SetAsInteger(101);
        d->DBEProdPredominanteExit(d->DBEProdPredominante);
        // The typed code 101 and the stored key 1 are different numbers for the same product; the
        // load list keeps the key.
        EXPECT_EQ(campo("SQ_PRODUTO_PREDOMINANTE")->AsInteger(), 1);
        EXPECT_EQ(campo("DESC_PRODUTO")->AsString(), QStringLiteral("Dianteiro"));
        EXPECT_EQ(d->LBL_NCM->Caption(), QStringLiteral("02013000"));
        EXPECT_EQ(d->LBL_GTIN->Caption(), QStringLiteral("7891234567895"));
        host("UPDATE NOVRA_MAT.MATERIAL SET PADRAO_CODIGO_BARRA = 'UI'");
        // The handler runs again because the barcode standard was changed in the database. With
        // 'UI' the code is not taken as a GTIN, so the label must be emptied and not keep the
        // number shown before.
        d->DBEProdPredominanteExit(d->DBEProdPredominante);
        EXPECT_TRUE(d->LBL_GTIN->Caption().isEmpty());
    });
}

}  // namespace
