// The incoming-invoice record: the defaults of a new note in their order, the refusals of the
// saving rules (each with its message, the note left in insert with nothing written), the
// questions and their answers, the key check shown, hidden and unattended, own numbering, the
// after-post writes, the delete guard and the complement chain. The same cases run on the
// embedded server and on PostgreSQL.
#include "NotaEntradaFixture.h"

#include <functional>

namespace {

using NotaEntrada = NotaEntradaFixture;

// Companies 1 and 2 differ in country, 55 and 598, so one loop covers both outcomes of the series
// default: empty for the first, A for the second. Each turn selects the company in the combo,
// inserts, reads the fields and cancels, so nothing is stored and the second turn starts from a
// closed edit.
TEST_F(NotaEntrada, ANewNoteStartsWithItsDefaultsAndSeriesAOnlyForCountry598)
{
    // The expected day comes from the server's clock, the same kind of source the entry date has
    // to agree with, and not from the clock of the machine running the test.
    const QDate hoje = DataHoraServidor().date();
    for (const int empresa : {1, 2}) {
        SCOPED_TRACE(empresa);
        // The company has to be chosen before Insert: CODIGO_EMPRESA, CODIGO_PAIS and SERIE are
        // filled during the insert from the company selected here.
        ws->Q_Empresa->Open();
        ws->Combo_Empresa->SetKeyValue(empresa);
        nota()->Insert();
        EXPECT_EQ(f("TIPO_FRETE")->AsString(), QStringLiteral("C"));
        EXPECT_GT(f("SEQUENCIAL_NOTA_ENTRADA")->AsFloat(), 0.0);
        EXPECT_EQ(f("CODIGO_EMPRESA")->AsInteger(), empresa);
        EXPECT_EQ(f("CODIGO_PAIS")->AsInteger(), empresa == 2 ? 598 : 55);
        EXPECT_EQ(f("SERIE")->AsString(), empresa == 2 ? QStringLiteral("A") : QString());
        EXPECT_EQ(f("CONFERIDA")->AsString(), QStringLiteral("N"));
        EXPECT_EQ(f("DATA_ENTRADA")->AsDateTime(), QDateTime(hoje, QTime(0, 0)));
        EXPECT_GT(f("SENHA")->AsFloat(), 0.0);
        // Value() is compared as a QVariant so that these amounts and flags must hold a real zero.
        // An invalid QVariant does not equal 0.0, so a field that was never given its default
        // fails here.
        for (const char *c : {"SUBSTITUICAO_ICMS", "FRETE", "DESCONTOS", "DESPESAS_ACESSORIAS", "VALOR_IPI", "VALOR_SERVICO", "TRANSFERENCIA", "IMPORTADA",
                              "RATEIO_MANUAL", "VOUCHER", "VOUCHER_UTILIZADO"})
            EXPECT_EQ(f(c)->Value(), QVariant(0.0)) << c;
        EXPECT_EQ(f("CODIGO_INDICE")->AsInteger(), 1);
        EXPECT_EQ(f("SITUACAO")->AsString(), QStringLiteral("A"));
        EXPECT_EQ(f("DESCRICAO_SITUACAO")->AsString(), QStringLiteral("ABERTA"));
        EXPECT_EQ(f("ORIGEM")->AsString(), QStringLiteral("M"));
        EXPECT_EQ(f("TIPO_DOCUMENTOS_RELACIONADOS")->AsString(), QStringLiteral("NE"));
        EXPECT_EQ(detalhe->Label1->Caption(), QStringLiteral("Fornecedor"));
        nota()->Cancel();
    }
    // Each new note takes the next key and ticket number.
    nota()->Insert();
    // Both numbers are read while the record is still in insert, because Cancel discards it. They
    // are taken at Insert and not given back: if the cancelled note held key 15, the next one must
    // hold 16.
    const double chave = f("SEQUENCIAL_NOTA_ENTRADA")->AsFloat(), senha = f("SENHA")->AsFloat();
    nota()->Cancel();
    nota()->Insert();
    EXPECT_EQ(f("SEQUENCIAL_NOTA_ENTRADA")->AsFloat(), chave + 1);
    EXPECT_EQ(f("SENHA")->AsFloat(), senha + 1);
    nota()->Cancel();
}

// The note from novaNota has a model that is not electronic, so an access key typed into it must
// not reach the table even when the key itself is valid. The row is read back with plain SQL,
// which shows what was written rather than what the dataset still holds.
TEST_F(NotaEntrada, ANewNoteIsStoredWithItsCarrierAtTheFirstSaveAndLosesTheKeyOfANonElectronicModel)
{
    novaNota();
    // The carrier is set before the first save, so it has to travel with the initial write of the
    // row; a carrier kept just by a later edit would leave this column null.
    f("SEQUENCIAL_TRANSPORTADORA")->SetAsFloat(7);
    f("RAZAO_SOCIAL")->SetAsString(QStringLiteral("Transportes Rota"));
    f("CHAVE_ACESSO_NFE")->SetAsString(chaveValida());
    // Kept before the save to find the row afterwards by its key.
    const double chave = f("SEQUENCIAL_NOTA_ENTRADA")->AsFloat();
    // An empty string from grava means the save went through. Otherwise it returns the error's
    // text, which is "Abort" when a message box has already told the clerk the reason. The
    // conversion to std::string keeps the text readable in a failure report.
    ASSERT_EQ(grava().toStdString(), "");
    EXPECT_EQ(nota()->State(), TDataSetState::dsBrowse);
    const auto r = host(QStringLiteral("SELECT SEQUENCIAL_TRANSPORTADORA, CHAVE_ACESSO_NFE, NOTA_ENTRADA, SITUACAO, CONFERIDA, DESCONTOS "
                                       "FROM NOVRA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :S"),
                        {{"S", chave}});
    ASSERT_EQ(r.result.rows.size(), size_t(1));
    EXPECT_EQ(r.result.rows[0][0].toInt(), 7);
    // A valid key was assigned above, so a null here proves that the save cleared it.
    EXPECT_TRUE(r.result.rows[0][1].isNull());
    EXPECT_EQ(r.result.rows[0][2].toInt(), 1234);
    EXPECT_EQ(r.result.rows[0][3].toString(), QStringLiteral("A"));
    EXPECT_EQ(r.result.rows[0][4].toString(), QStringLiteral("N"));
    EXPECT_EQ(r.result.rows[0][5].toDouble(), 0.0);
    // After the post the detail's category and company are locked.
    EXPECT_FALSE(detalhe->DBEdit28->isEnabled());
    // These two controls decide which rules the note was checked under, so they are read after the
    // post, when the note already exists.
    EXPECT_FALSE(detalhe->b_empresa->isEnabled());
    EXPECT_TRUE(dialogs->shown.empty());
}

// Each refusal: its message, the note still being inserted, nothing written.
TEST_F(NotaEntrada, EachRefusalShowsItsMessageAndLeavesTheNoteInInsertWithNothingWritten)
{
    // One row of the table. prepara receives the running test so that it can reach the note's
    // fields and the detail window without capturing anything. titulo comes last with a default,
    // which lets the rows whose box is captioned "Erro" leave it out.
    struct Caso {
        const char *nome;
        std::function<void(NotaEntrada &)> prepara;
        QString mensagem;
        QString titulo = QStringLiteral("Erro");
    };
    // Every row starts from the note of novaNota, which saves as it stands in the other tests, and
    // spoils it for one rule. Where a rule sits behind another, the row also fills what the
    // earlier one asks for, so that the box shown belongs to the rule named.
    const std::vector<Caso> casos = {
        {"imported by the accounting API", [](NotaEntrada &t) { t.f("IMPORTACAO_BRELVANA_API")->SetAsFloat(1); },
         QStringLiteral("Esse Documento foi importado pela API Contábil e não pode ser Reaberto! Para manutenção utilizar o cadastro de Manutenção Nota Entrada! ")},
        {"key cancelled at the authority",
         [](NotaEntrada &t) {
             // The status carries a blank on each side, while the expected message has a single
             // blank before CANCELADA and the comma right after it, so the text must not show the
             // padding.
             t.detalhe->ErroChaveAcessoSefaz = QStringLiteral(" CANCELADA ");
             t.f("CHAVE_ACESSO_NFE")->SetAsString(QStringLiteral("3526"));
         },
         QStringLiteral("Não é permitido gravar essa Nota com a Chave de acesso 3526 pois ela se encontra com a situação CANCELADA, na SEFAZ! Por favor,verifique! ")},
        {"rural producer series 919",
         [](NotaEntrada &t) {
             // One below the lower bound of 920 to 969. The switch belongs to the detail window
             // and not to the note, so the series alone would not trigger this rule.
             t.detalhe->vNFE_Produtor_Rural = 1;
             t.f("SERIE")->SetAsString(QStringLiteral("919"));
         },
         QStringLiteral("Série de NF-e Produtor Rural fora do invervalo permitido (920 a 969)! Por favor, verifique configuração nos Parametros Comerciais, aba Faturamento!")},
        {"rural producer series 970",
         [](NotaEntrada &t) {
             // One above the upper bound. The limits themselves, 920 and 969, are tried as
             // accepted values in the next test.
             t.detalhe->vNFE_Produtor_Rural = 1;
             t.f("SERIE")->SetAsString(QStringLiteral("970"));
         },
         QStringLiteral("Série de NF-e Produtor Rural fora do invervalo permitido (920 a 969)! Por favor, verifique configuração nos Parametros Comerciais, aba Faturamento!")},
        {"no supplier", [](NotaEntrada &t) { t.f("CODIGO_FORNECEDOR")->Clear(); },
         QStringLiteral("Informe o Fornecedor para prosseguir com o cadastro da Nota de Entrada")},
        {"supplier's entity inactive",
         [](NotaEntrada &t) {
             // Supplier 11 fails through its entity, which has a message of its own; supplier 12
             // further down fails as a supplier and gets a different one.
             t.f("CODIGO_FORNECEDOR")->SetAsFloat(11);
             t.f("RAZAO_SOCIAL_FORNECEDOR")->SetAsString(QStringLiteral("Inativo Ltda"));
         },
         QStringLiteral("Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ")},
        {"no model",
         [](NotaEntrada &t) {
             // The model is held in two fields, its code and its id. Both are cleared, so neither
             // can still tell the save which model the note has.
             t.f("CODIGO_MODELO_DOCUMENTO")->Clear();
             t.f("ID_MODELO_DOCUMENTO_EFD")->Clear();
         },
         QStringLiteral("É necessário informar o Modelo do Documento na Aba Dados! ")},
        {"supplier blocked",
         [](NotaEntrada &t) {
             // Unlike supplier 11 above, the refusal here speaks of the supplier itself, so the
             // two cases keep the two checks apart.
             t.f("CODIGO_FORNECEDOR")->SetAsFloat(12);
             t.f("RAZAO_SOCIAL_FORNECEDOR")->SetAsString(QStringLiteral("Bloqueado SA"));
         },
         QStringLiteral("Fornecedor inexistente ou inativo!")},
        {"category deactivated, new note", [](NotaEntrada &t) { t.f("SEQUENCIAL_CATEGORIA_ENTRADA")->SetAsFloat(2); },
         QStringLiteral("Categoria informada não está ativa!")},
        {"electronic model without key",
         [](NotaEntrada &t) {
             // Id 1 and code 55 go together as the electronic model; the other electronic cases
             // set the same pair. No key is given, which is the point of this row. The read-only
             // state of the key's control stays on the window until the loop sets it back.
             t.f("ID_MODELO_DOCUMENTO_EFD")->SetAsFloat(1);
             t.f("CODIGO_MODELO_DOCUMENTO")->SetAsString(QStringLiteral("55"));
             t.detalhe->DBEdit_ChaveAcessoNFe->SetReadOnly(true);
         },
         QStringLiteral("Para o Modelo de Documento Digitado é Obrigatório Informar a Chave de Acesso!"), QStringLiteral("Aviso")},
        {"electronic model with a letter series",
         [](NotaEntrada &t) {
             // A valid key is supplied so that the missing-key rule is satisfied and the letter
             // series is what stops the save.
             t.f("ID_MODELO_DOCUMENTO_EFD")->SetAsFloat(1);
             t.f("CODIGO_MODELO_DOCUMENTO")->SetAsString(QStringLiteral("55"));
             t.f("CHAVE_ACESSO_NFE")->SetAsString(chaveValida());
             t.f("SERIE")->SetAsString(QStringLiteral("A"));
         },
         QStringLiteral("Para Documento Eletrônico é Permitido Apenas Série Numérica, Por Favor Verifique!"), QStringLiteral("Aviso")},
        {"issuer's state without the authority's code",
         [](NotaEntrada &t) {
             // Model, key and the numeric series of novaNota are in order here. What remains is
             // the state: MT is registered but has no code for the authority, which must be told
             // apart from a state that is not registered at all.
             t.f("ID_MODELO_DOCUMENTO_EFD")->SetAsFloat(1);
             t.f("CODIGO_MODELO_DOCUMENTO")->SetAsString(QStringLiteral("55"));
             t.f("CHAVE_ACESSO_NFE")->SetAsString(chaveValida());
             t.f("UF_CLIENTE_FORNECEDOR")->SetAsString(QStringLiteral("MT"));
         },
         QStringLiteral("É Necessário informar o Código do Orgão Sefaz para o Estado MT, Esse Código deve ser informado no Cadastro de estado!"),
         QStringLiteral("Aviso")},
        {"issuer's state unknown",
         [](NotaEntrada &t) {
             // Same preparation as the MT case, with a state that has no record, hence the other
             // message.
             t.f("ID_MODELO_DOCUMENTO_EFD")->SetAsFloat(1);
             t.f("CODIGO_MODELO_DOCUMENTO")->SetAsString(QStringLiteral("55"));
             t.f("CHAVE_ACESSO_NFE")->SetAsString(chaveValida());
             t.f("UF_CLIENTE_FORNECEDOR")->SetAsString(QStringLiteral("ZZ"));
         },
         QStringLiteral("Estado (ZZ) Informado no Cadastro do fornecedor, Não Informado no Cadastro de Estado, Por Favor Verifique o Cadastro!"),
         QStringLiteral("Aviso")},
        {"complement of itself",
         [](NotaEntrada &t) {
             // 1234 and series 1 are the note's own number and series, as the message shows by
             // printing the same pair twice.
             t.f("NOTA_COMPLEMENTO")->SetAsFloat(1234);
             t.f("SERIE_COMPLEMENTO")->SetAsString(QStringLiteral("1"));
         },
         QStringLiteral("O N° da NF(1234/1) não pode ser igual ao N° da NF Complementar(1234/1)"), QStringLiteral(".:: Advertência ::.")},
        {"category asks a reception", [](NotaEntrada &t) { t.f("SEQUENCIAL_CATEGORIA_ENTRADA")->SetAsFloat(4); },
         QStringLiteral("A categoria usada esta marcada que Solicita Recepção , porém não existe recepção para esta nota.\nInforme uma Recepção!")},
        {"negative total", [](NotaEntrada &t) { t.f("VALOR_TOTAL")->SetAsFloat(-0.01); },
         QStringLiteral("O valor total não pode ser negativo! Por favor, verifique se já foi informado o valor total dos Produtos ou dos Serviços ou se o valor "
                        "do desconto não está deixando o total da nota com valor Negativo!"),
         QStringLiteral("Aviso")},
        {"category of other users", [](NotaEntrada &t) { t.f("SEQUENCIAL_CATEGORIA_ENTRADA")->SetAsFloat(3); },
         QStringLiteral("Usuário não possui permissão para a Categoria escolhida! Por favor, verifique!")},
        {"CT-e without origin city",
         [](NotaEntrada &t) {
             // The destination is filled and the origin left empty, so the message must name
             // Município Origem. The next row does the reverse; leaving both empty would not show
             // which of the two was missed.
             t.f("ID_MODELO_DOCUMENTO_EFD")->SetAsFloat(3);
             t.f("CODIGO_MODELO_DOCUMENTO")->SetAsString(QStringLiteral("57"));
             t.f("DESTINO_FRETE")->SetAsFloat(3550308);
         },
         QStringLiteral("Atenção! Para os Modelos Documento 57, 63 e 67 é obrigatório informar o campo Município Origem. Por favor, verifique!")},
        {"CT-e without destination city",
         [](NotaEntrada &t) {
             // Mirror of the row above: the origin is given and Município Destino is the one
             // reported.
             t.f("ID_MODELO_DOCUMENTO_EFD")->SetAsFloat(3);
             t.f("CODIGO_MODELO_DOCUMENTO")->SetAsString(QStringLiteral("57"));
             t.f("ORIGEM_FRETE")->SetAsFloat(3550308);
         },
         QStringLiteral("Atenção! Para os Modelos Documento 57, 63 e 67 é obrigatório informar o campo Município Destino. Por favor, verifique!")},
    };
    // All rows share one window and one list of dialogs, so each turn first restores that state,
    // then opens a fresh note, lets prepara change it, and saves.
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // These members live on the detail window and survive the Cancel at the end of a turn.
        // Without the reset, the rural producer switch of one row would make a later note fail the
        // series rule instead of its own.
        detalhe->vNFE_Produtor_Rural = 0;
        detalhe->ErroChaveAcessoSefaz.clear();
        detalhe->DBEdit_ChaveAcessoNFe->SetReadOnly(false);
        dialogs->shown.clear();
        novaNota();
        // Has to follow novaNota, which fills the fields that prepara overwrites or clears.
        c.prepara(*this);
        EXPECT_EQ(grava().toStdString(), "Abort");
        // Exactly one box: a second would mean that the save went on to other rules after
        // refusing. ASSERT is used because the next lines index the first entry.
        ASSERT_EQ(dialogs->shown.size(), size_t(1));
        EXPECT_EQ(dialogs->shown[0].text.toStdString(), c.mensagem.toStdString());
        EXPECT_EQ(dialogs->shown[0].caption.toStdString(), c.titulo.toStdString());
        EXPECT_EQ(nota()->State(), TDataSetState::dsInsert);
        // Zero rows holds for every turn since no row of the table ever gets stored; a refusal
        // that wrote first and complained afterwards would be caught here.
        EXPECT_EQ(notas(), 0);
        // The refused note is still in insert and has to be dropped before the next novaNota.
        nota()->Cancel();
    }
}

// Series 920 and 969 of a rural producer pass, as does an empty series.
TEST_F(NotaEntrada, RuralProducerSeriesWithinTheRangeOrEmptyPass)
{
    // Set once for all three saves, so the range check is active for each series, the empty one
    // included.
    detalhe->vNFE_Produtor_Rural = 1;
    int numero = 1;
    for (const char *serie : {"920", "969", ""}) {
        SCOPED_TRACE(serie);
        novaNota();
        f("SERIE")->SetAsString(QString::fromLatin1(serie));
        // Numbers 1, 2 and 3 keep the notes from being taken for duplicates of one another, which
        // would bring up a question and stop the save.
        f("NOTA_ENTRADA")->SetAsFloat(numero++);
        EXPECT_EQ(grava().toStdString(), "");
    }
    // All three notes were stored, the one without a series too.
    EXPECT_EQ(notas(), 3);
    EXPECT_TRUE(dialogs->shown.empty());
}

// The stored note and the new one agree in everything the duplicate check compares except the
// letter case of the species, so the save must ask rather than refuse or pass in silence.
TEST_F(NotaEntrada, ADuplicateDifferingInTheCaseOfItsSpeciesAsksAndYesSaves)
{
    novaNota();
    ASSERT_EQ(grava().toStdString(), "");
    const QString pergunta = QStringLiteral("Já existe uma Nota Fiscal lançada com os dados informados, divergindo apenas caracteres em maiúsculo ou minúsculo "
                                            "no campo \"Espécie\".\nDeseja realmente gravar essa Nota Fiscal?");
    // No comes first because it leaves one note in the table, so the Yes turn meets the same
    // starting point. The counts are therefore 1 after No and 2 after Yes.
    for (const int resposta : {IDNO, IDYES}) {
        SCOPED_TRACE(resposta);
        dialogs->shown.clear();
        novaNota();
        f("ESPECIE")->SetAsString(QStringLiteral("nfe"));
        // The answer is queued before the save, as the box opens and is answered inside grava.
        dialogs->expect(resposta);
        EXPECT_EQ(grava().toStdString(), resposta == IDYES ? "" : "Abort");
        ASSERT_EQ(dialogs->shown.size(), size_t(1));
        EXPECT_EQ(dialogs->shown[0].text, pergunta);
        EXPECT_EQ(notas(), resposta == IDYES ? 2 : 1);
        if (resposta == IDNO) {
            EXPECT_EQ(nota()->State(), TDataSetState::dsInsert);
            // After No the note remains in insert and must be cancelled; after Yes it has been
            // posted and there is nothing to cancel.
            nota()->Cancel();
        }
    }
    // Another number is no duplicate.
    dialogs->shown.clear();
    novaNota();
    // 1235 instead of 1234, with the species as novaNota gives it: the number alone is enough to
    // make it a different note.
    f("NOTA_ENTRADA")->SetAsFloat(1235);
    EXPECT_EQ(grava().toStdString(), "");
    EXPECT_TRUE(dialogs->shown.empty());
}

// A category deactivated after the note was stored: editing is refused by the permission rule;
// the inactive-category message is the new note's only.
TEST_F(NotaEntrada, EditingANoteOfADeactivatedCategoryIsRefusedByThePermissionRule)
{
    // The note is stored while category 1 is still active, then the category is switched off
    // directly in the database, as if another user had done it between the two saves.
    novaNota();
    ASSERT_EQ(grava().toStdString(), "");
    host(QStringLiteral("UPDATE NOVRA_MAT.CATEGORIA_NOTA_ENTRADA SET ATIVA = 0 WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 1"));
    nota()->Edit();
    // A field unrelated to the category is changed, which shows that the category is checked again
    // on every edit and not just when it is altered itself.
    f("OBSERVACOES")->SetAsString(QStringLiteral("alterada"));
    EXPECT_EQ(grava().toStdString(), "Abort");
    ASSERT_EQ(dialogs->shown.size(), size_t(1));
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Usuário não possui permissão para a Categoria escolhida! Por favor, verifique!"));
    EXPECT_EQ(nota()->State(), TDataSetState::dsEdit);
    // No WHERE is needed with a single note in the table. The null proves that the new text did
    // not get through.
    EXPECT_TRUE(hostScalar(QStringLiteral("SELECT OBSERVACOES FROM NOVRA_MAT.NOTA_ENTRADA")).isNull());
    nota()->Cancel();
    // The user listed for a restricted category may use it.
    host(QStringLiteral("INSERT INTO NOVRA_MAT.CATEGORIA_ENTRADA_USUARIO (SEQUENCIAL_CATEGORIA_ENTRADA, USUARIO) SELECT 3, USER FROM DUAL"));
    dialogs->shown.clear();
    // Category 3 is the one refused in the table of refusals as belonging to other users. The row
    // just inserted lists the current database user for it, and the same choice now has to pass.
    novaNota();
    // A number of its own, so that the note stored at the start does not turn this save into a
    // duplicate.
    f("NOTA_ENTRADA")->SetAsFloat(99);
    f("SEQUENCIAL_CATEGORIA_ENTRADA")->SetAsFloat(3);
    EXPECT_EQ(grava().toStdString(), "");
}

// The key of an electronic note compared with the note: a divergence stops a save the clerk sees,
// warns and goes on while the detail is hidden, and with nobody there shows no box at all.
TEST_F(NotaEntrada, AKeyDivergenceStopsAShownSaveOnlyAndNoBoxIsShownUnattended)
{
    // Two switches give the three situations: window visible, window hidden, and nobody present.
    // esperado is the text grava must return and caixas how many boxes may open.
    struct Caso {
        const char *nome;
        bool mostrado, desacompanhado;
        const char *esperado;
        size_t caixas;
    } casos[] = {{"shown", true, false, "Abort", 1}, {"hidden", false, false, "", 1}, {"unattended", false, true, "", 0}};
    // Counting up from 500 makes every number differ from the one inside the key, which causes the
    // divergence, and from the numbers of the notes already saved by earlier turns.
    int numero = 500;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        dialogs->shown.clear();
        // The flag and the list stay on the workspace from one save to the next, so a leftover
        // from the previous turn would hide a check that did not run.
        ws->encontrouDivergencia = false;
        ws->divergenciasChave.clear();
        // Assigned on every turn, not just for the last one; since the last turn leaves it on, it
        // is put back to false after the loop.
        ImportacaoMultiCTeEmAndamento = c.desacompanhado;
        if (c.mostrado)
            detalhe->show();
        novaNota();
        f("ID_MODELO_DOCUMENTO_EFD")->SetAsFloat(1);
        f("CODIGO_MODELO_DOCUMENTO")->SetAsString(QStringLiteral("55"));
        f("CHAVE_ACESSO_NFE")->SetAsString(chaveValida());
        f("NOTA_ENTRADA")->SetAsFloat(numero++);  // not the key's number
        // Counted anew each turn because the hidden and unattended saves do store their notes: the
        // totals go 0, 1, 2.
        const int antes = notas();
        EXPECT_EQ(grava().toStdString(), c.esperado);
        // The divergence must be noticed in all three cases. What changes is how it is reported
        // and whether the save continues.
        EXPECT_TRUE(ws->encontrouDivergencia);
        EXPECT_EQ(dialogs->shown.size(), c.caixas);
        EXPECT_EQ(notas(), antes + (c.mostrado ? 0 : 1));
        // With nobody there to read a box, the divergence is kept in this list for the caller; in
        // the attended cases the box has already told it and the list stays empty.
        EXPECT_EQ(ws->divergenciasChave.size(), c.desacompanhado ? 1 : 0);
        // Only the shown save was stopped, so only there is a note left in insert. Hiding the
        // window again is what makes the next case a hidden one.
        if (c.mostrado) {
            nota()->Cancel();
            detalhe->hide();
        }
    }
    // The key of the note itself passes without a word.
    ImportacaoMultiCTeEmAndamento = false;
    dialogs->shown.clear();
    ws->encontrouDivergencia = false;
    // Shown on purpose: this is the strictest of the three situations, so a save that passes here
    // had no divergence at all.
    detalhe->show();
    // The number stays the 1234 of novaNota, which agrees with the key of chaveValida; in the loop
    // above it was replaced.
    novaNota();
    f("ID_MODELO_DOCUMENTO_EFD")->SetAsFloat(1);
    f("CODIGO_MODELO_DOCUMENTO")->SetAsString(QStringLiteral("55"));
    f("CHAVE_ACESSO_NFE")->SetAsString(chaveValida());
    EXPECT_EQ(grava().toStdString(), "");
    EXPECT_FALSE(ws->encontrouDivergencia);
    EXPECT_TRUE(dialogs->shown.empty());
    detalhe->hide();
}

// With the unattended switch on, a refusal or a question is the save's error and no box is shown.
TEST_F(NotaEntrada, UnattendedRefusalsAndQuestionsAreErrorsWithoutBoxes)
{
    // Stored with the switch still off, to give the duplicate question something to find.
    novaNota();
    ASSERT_EQ(grava().toStdString(), "");
    ImportacaoMultiCTeEmAndamento = true;
    novaNota();
    f("ESPECIE")->SetAsString(QStringLiteral("Nfe"));
    // The returned text is the question itself and not "Abort", because no box has carried it to
    // anyone. Without an answer the note is not saved, the same result as No.
    EXPECT_TRUE(grava().startsWith(QStringLiteral("Já existe uma Nota Fiscal lançada")));
    nota()->Cancel();
    novaNota();
    // A different number takes the duplicate question out of the way, so that the missing supplier
    // is what ends this save.
    f("NOTA_ENTRADA")->SetAsFloat(2);
    f("CODIGO_FORNECEDOR")->Clear();
    EXPECT_EQ(grava().toStdString(), "Informe o Fornecedor para prosseguir com o cadastro da Nota de Entrada");
    nota()->Cancel();
    EXPECT_TRUE(dialogs->shown.empty());
    // Just the first note: neither the question nor the refusal wrote anything.
    EXPECT_EQ(notas(), 1);
}

TEST_F(NotaEntrada, AnOwnIssuedNoteIsNumberedAtItsFirstSave)
{
    // Number 41 is already used by an outgoing note of the same company, series and species. Own
    // incoming notes draw from the same sequence, so it has to be skipped.
    host(QStringLiteral("INSERT INTO NOVRA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, ESPECIE) VALUES (1, 1, 41, '5', 'NFE')"));
    novaNota();
    f("SEQUENCIAL_CATEGORIA_ENTRADA")->SetAsFloat(5);
    // Left empty so that the save has to supply the number; the series chooses the sequence it
    // comes from.
    f("NOTA_ENTRADA")->Clear();
    f("SERIE")->SetAsString(QStringLiteral("5"));
    ASSERT_EQ(grava().toStdString(), "");
    // Past outgoing note 41 of the raw-material series 5 NFE.
    EXPECT_EQ(hostScalar(QStringLiteral("SELECT NOTA_ENTRADA FROM NOVRA_MAT.NOTA_ENTRADA")).toInt(), 42);
    // Taking a number must not leave a transaction open on the connection once the save is over.
    EXPECT_FALSE(database.host().InTransaction());
}

// The missing origin is tolerated while the note is open and checked when it is closed, so the
// same note is saved twice: first with situation A, then with F.
TEST_F(NotaEntrada, AComplementOfAReturnWithoutItsOriginSavesOpenAndIsRefusedWhenClosed)
{
    novaNota();
    f("SEQUENCIAL_CATEGORIA_ENTRADA")->SetAsFloat(7);
    f("CODIGO_CLIENTE")->SetAsFloat(30);
    // No note 900 of series 1 exists in the table, so the complement points at nothing.
    f("NOTA_COMPLEMENTO")->SetAsFloat(900);
    f("SERIE_COMPLEMENTO")->SetAsString(QStringLiteral("1"));
    // The refusal quotes the category by the name held in the note's own field, which is why it is
    // filled here.
    f("NOME_CATEGORIA")->SetAsString(QStringLiteral("Complemento de devolução"));
    ASSERT_EQ(grava().toStdString(), "");
    nota()->Edit();
    f("SITUACAO")->SetAsString(QStringLiteral("F"));
    EXPECT_EQ(grava().toStdString(), "Abort");
    ASSERT_EQ(dialogs->shown.size(), size_t(1));
    EXPECT_EQ(dialogs->shown[0].caption, QStringLiteral(".:: Advertência ::."));
    EXPECT_EQ(dialogs->shown[0].text, QStringLiteral("A categoria Informada (Complemento de devolução) é do tipo \"Nota de Complemento\" e necessita da NF de "
                                                     "Origem. \nA NF informada (900-1) não existe."));
    // The refused closing must leave the stored situation at A, although the dataset in edit
    // already holds F.
    EXPECT_EQ(hostScalar(QStringLiteral("SELECT SITUACAO FROM NOVRA_MAT.NOTA_ENTRADA")).toString(), QStringLiteral("A"));
    nota()->Cancel();
}

// A physical reception of another day: the clerk is asked; Yes moves the entry date and saves, No
// keeps the note unsaved; an issue date after the reception is refused.
TEST_F(NotaEntrada, AReceptionOfAnotherDayAsksAndYesMovesTheEntryDate)
{
    // The reception is tied to the note by number 1234, series 1, company 1 and entity 100, the
    // values the note of novaNota brings. Its date, 12/12/2026, is what the entry date is compared
    // with.
    host(QStringLiteral("INSERT INTO NOVRA_VEN.RECEPCAO_PRODUTO (ID_RECEPCAO_PRODUTO, TIPO_RECEPCAO, NUMERO_NOTA_ENTRADA, SERIE, CODIGO_EMPRESA, ID_ENTIDADE, "
                        "DATA_RECEPCAO) VALUES (55, 'N', 1234, '1', 1, 100, TO_DATE('12/12/2026', 'DD/MM/YYYY'))"));
    const QString pergunta = QStringLiteral("Atenção! A Data Entrada da Nota está diferente da Data da Recepção Física das mercadorias! Recepção Física no. 55 "
                                            "feita na data: 12/12/2026! Deseja atualizar a Data Entrada da Nota? (S/N)");
    novaNota();
    f("SEQUENCIAL_CATEGORIA_ENTRADA")->SetAsFloat(6);
    dialogs->expect(IDNO);
    EXPECT_EQ(grava().toStdString(), "Abort");
    EXPECT_EQ(dialogs->lastText(), pergunta);
    EXPECT_EQ(notas(), 0);
    // No novaNota in between: No left the same note in insert, so it is simply saved again with
    // the other answer.
    dialogs->expect(IDYES);
    EXPECT_EQ(grava().toStdString(), "");
    // Read from the table as text: the entry date written is the day of the reception and no
    // longer the default day of the insert.
    EXPECT_EQ(hostScalar(QStringLiteral("SELECT TO_CHAR(DATA_ENTRADA, 'DD/MM/YYYY') FROM NOVRA_MAT.NOTA_ENTRADA")).toString(), QStringLiteral("12/12/2026"));
    // Issued after the reception: refused.
    dialogs->shown.clear();
    novaNota();
    f("SEQUENCIAL_CATEGORIA_ENTRADA")->SetAsFloat(6);
    f("NOTA_ENTRADA")->SetAsFloat(1234);
    f("SERIE")->SetAsString(QStringLiteral("1"));
    // Number and series must stay those of reception 55 for it to be found, so the species is what
    // keeps this note from matching the one just stored.
    f("ESPECIE")->SetAsString(QStringLiteral("NF"));
    // One day after the reception, 13 against 12 December. Moving the entry date could not mend
    // that, so the save is refused without a question.
    f("DATA_EMISSAO")->SetAsDateTime(QDateTime(QDate(2026, 12, 13), QTime(0, 0)));
    EXPECT_EQ(grava().toStdString(), "Abort");
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Atenção! Existem problemas com a Data Emissão e Entrada da Nota. A Data Emissão da Nota está maior que a Data da "
                                                  "Recepção Física das mercadorias! Recepção Física no. 55 feita na data: 12/12/2026! Verifique!"));
    nota()->Cancel();
}

// The same note is deleted twice, first with a purchase order attached and then without it, so the
// order is the only difference between refusal and success.
TEST_F(NotaEntrada, ANoteWithAPurchaseOrderIsNotDeleted)
{
    novaNota();
    ASSERT_EQ(grava().toStdString(), "");
    const double chave = f("SEQUENCIAL_NOTA_ENTRADA")->AsFloat();
    host(QStringLiteral("INSERT INTO NOVRA_MAT.ORDEM_COMPRA_ENTREGUE (SEQUENCIAL_NOTA_ENTRADA, ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA) VALUES (:S, 2026, 8)"),
         {{"S", chave}});
    // The guard shows its message and then raises EAbort, which ends the deletion before the row
    // is touched.
    EXPECT_THROW(nota()->Delete(), EAbort);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("NÃO FOI POSSÍVEL EXCLUIR A NOTA PORQUE POSSUI ORDEM DE COMPRA. EXCLUA A ORDEM DE COMPRA ANTES DE EXCLUIR A NOTA"));
    EXPECT_EQ(notas(), 1);
    host(QStringLiteral("DELETE FROM NOVRA_MAT.ORDEM_COMPRA_ENTREGUE"));
    TQuery *q = nota();
    dialogs->expect(IDYES);
    // This is the clerk's way of deleting, which asks first; the Yes queued above answers it. That
    // the question is still the last box shows that the order's refusal did not come back.
    detalhe->ExcluiRegistro(q);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Deseja excluir registro?"));
    EXPECT_EQ(notas(), 0);
}

// The closing of a note without printing writes its return bulletin off in the same save; a
// failure of that write leaves the note and the bulletin as they were.
TEST_F(NotaEntrada, AClosedNoteWritesItsBulletinOffInTheSameSave)
{
    host(QStringLiteral("INSERT INTO NOVRA_VEN.BOLETIM_OCORRENCIA_DEV (ID_BOLETIM_OCORRENCIA_DEV, CODIGO_EMPRESA, SITUACAO) VALUES (77, 1, 'A')"));
    novaNota();
    f("ID_BOLETIM_OCORRENCIA_DEV")->SetAsFloat(77);
    ASSERT_EQ(grava().toStdString(), "");
    // Linking the bulletin to an open note must not write it off; that belongs to the closing.
    EXPECT_EQ(hostScalar(QStringLiteral("SELECT SITUACAO FROM NOVRA_VEN.BOLETIM_OCORRENCIA_DEV")).toString(), QStringLiteral("A"));
    // The bulletin's table refuses the write: nothing of the save stays.
    database.administerNative({QStringLiteral("CREATE TRIGGER BO_RECUSA BEFORE UPDATE ON \"NOVRA_VEN.BOLETIM_OCORRENCIA_DEV\" "
                                              "BEGIN SELECT RAISE(ABORT, 'boletim bloqueado'); END")},
                              {QStringLiteral("CREATE FUNCTION novra_ven.bo_recusa() RETURNS trigger LANGUAGE plpgsql AS "
                                              "$$ BEGIN RAISE EXCEPTION 'boletim bloqueado'; END $$"),
                               QStringLiteral("CREATE TRIGGER bo_recusa BEFORE UPDATE ON novra_ven.boletim_ocorrencia_dev FOR EACH ROW EXECUTE FUNCTION novra_ven.bo_recusa()")});
    // From here any update of the bulletin's table fails, through SQLite's RAISE or PostgreSQL's
    // RAISE EXCEPTION. The note itself could still be updated, so the closing shows whether both
    // writes share one transaction.
    nota()->Edit();
    f("SITUACAO")->SetAsString(QStringLiteral("F"));
    f("DESCRICAO_SITUACAO")->SetAsString(QStringLiteral("FECHADA"));
    // Searched for inside the message, since each database wraps the trigger's text in its own
    // wording.
    EXPECT_TRUE(grava().contains(QLatin1String("boletim bloqueado")));
    EXPECT_EQ(hostScalar(QStringLiteral("SELECT SITUACAO FROM NOVRA_MAT.NOTA_ENTRADA")).toString(), QStringLiteral("A"));
    EXPECT_EQ(hostScalar(QStringLiteral("SELECT SITUACAO FROM NOVRA_VEN.BOLETIM_OCORRENCIA_DEV")).toString(), QStringLiteral("A"));
    // The failed save has to roll back and end its transaction; one left open would take in the
    // statements that follow.
    EXPECT_FALSE(database.host().InTransaction());
    nota()->Cancel();
    // Cancel leaves the edit and CancelUpdates, in its VCL meaning, drops changes that were posted
    // but not applied, so the retry starts from the stored row and not from the failed closing.
    nota()->CancelUpdates();
    database.administerNative({QStringLiteral("DROP TRIGGER BO_RECUSA")}, {QStringLiteral("DROP TRIGGER bo_recusa ON novra_ven.boletim_ocorrencia_dev")});
    // With the trigger gone the same steps are repeated, which shows that the earlier failure left
    // the note and its dataset fit to be closed.
    nota()->Edit();
    f("SITUACAO")->SetAsString(QStringLiteral("F"));
    f("DESCRICAO_SITUACAO")->SetAsString(QStringLiteral("FECHADA"));
    ASSERT_EQ(grava().toStdString(), "");
    EXPECT_EQ(hostScalar(QStringLiteral("SELECT SITUACAO FROM NOVRA_MAT.NOTA_ENTRADA")).toString(), QStringLiteral("F"));
    EXPECT_EQ(hostScalar(QStringLiteral("SELECT SITUACAO FROM NOVRA_VEN.BOLETIM_OCORRENCIA_DEV")).toString(), QStringLiteral("I"));
}

// The first note of a complement chain; a chain that comes back to a note met before ends.
TEST_F(NotaEntrada, TheOriginOfAComplementChainIsFoundAndACycleEnds)
{
    // Two separate groups for supplier 10: note 101 complements 100, which complements nothing,
    // and a pair that refers to each other. The keys 1 to 4 identify the notes in the results
    // below.
    for (const char *sql : {
             "INSERT INTO NOVRA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, CODIGO_FORNECEDOR, SEQUENCIAL_CATEGORIA_ENTRADA, NOTA_ENTRADA, SERIE, "
             "NOTA_COMPLEMENTO, SERIE_COMPLEMENTO) VALUES (1, 1, 10, 1, 100, '1', NULL, NULL)",
             "INSERT INTO NOVRA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, CODIGO_FORNECEDOR, SEQUENCIAL_CATEGORIA_ENTRADA, NOTA_ENTRADA, SERIE, "
             "NOTA_COMPLEMENTO, SERIE_COMPLEMENTO) VALUES (2, 1, 10, 1, 101, '1', 100, '1')",
             // 300 and 301 complement each other.
             "INSERT INTO NOVRA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, CODIGO_FORNECEDOR, SEQUENCIAL_CATEGORIA_ENTRADA, NOTA_ENTRADA, SERIE, "
             "NOTA_COMPLEMENTO, SERIE_COMPLEMENTO) VALUES (3, 1, 10, 1, 300, '1', 301, '1')",
             "INSERT INTO NOVRA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, CODIGO_FORNECEDOR, SEQUENCIAL_CATEGORIA_ENTRADA, NOTA_ENTRADA, SERIE, "
             "NOTA_COMPLEMENTO, SERIE_COMPLEMENTO) VALUES (4, 1, 10, 1, 301, '1', 300, '1')",
         })
        host(QString::fromUtf8(sql));
    // The starting note, key 9 and number 102, is described just in this structure and has no row
    // in the table. The search therefore goes by its complement number and series, company and
    // supplier.
    TRetornoNFOrigem nf;
    nf.codigo_empresa = 1;
    nf.sequencial_nota_entrada = 9;
    nf.cod_cli_for = 10;
    nf.Nota_Entrada = 102;
    nf.Serie = QStringLiteral("1");
    nf.Nota_Complemento = 101;
    nf.Serie_Complemento = QStringLiteral("1");
    // The walk goes from 102 to 101 (key 2) and on to 100 (key 1), whose complement is null, so it
    // stops there and returns that note.
    const TRetornoNFOrigem origem = ws->BuscaNFOrigem(nf);
    EXPECT_EQ(origem.sequencial_nota_entrada, 1.0);
    EXPECT_EQ(origem.Nota_Entrada, 100.0);
    // Another supplier's chain is not this one: the note itself.
    nf.cod_cli_for = 11;
    // The notes are all of supplier 10, so nothing is found at the first step and the structure
    // passed in comes back, recognisable by its key 9.
    EXPECT_EQ(ws->BuscaNFOrigem(nf).sequencial_nota_entrada, 9.0);
    // From a note complementing 300: 300 (key 3), then 301 (key 4), whose complement 300 was met
    // already: the walk ends on 301.
    nf.cod_cli_for = 10;
    nf.Nota_Complemento = 300;
    // Without remembering the notes already met, the walk would go back and forth between 300 and
    // 301 and never return.
    const TRetornoNFOrigem ciclo = ws->BuscaNFOrigem(nf);
    EXPECT_EQ(ciclo.sequencial_nota_entrada, 4.0);
    EXPECT_EQ(ciclo.Nota_Entrada, 301.0);
}

}  // namespace
