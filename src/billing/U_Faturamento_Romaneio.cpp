// The record rules of the workspace's load-list row (checked each time the row
// is posted, the seal and freight-closing checks only when the detail form
// saves), and the opening of the load-list detail form ("F&echamento", a double
// click on a load list).
#include "billing/U_Faturamento.h"
#include "billing/U_Romaneio_Detalhe.h"
#include "db/DatabaseError.h"
#include "module/U_NOVRA.h"
#include "vcl/Dialogs.h"

#include <cmath>

namespace {

// Reads one column of the company's row in NOVRA_VEN.PARAMETROS. Callers turn the result into a
// number with toInt, so a null value reads as 0 and the option counts as off.
QVariant parametroEmpresa(double empresa, const QString &coluna)
{
    return BuscaValor(QStringLiteral("NOVRA_VEN.PARAMETROS"), coluna, QStringLiteral("CODIGO_EMPRESA"), QString(), empresa);
}

// Puts the focus on the field the user has to correct. It is called just before Abort, so it does
// nothing when the detail form is closed or the control is hidden or disabled; the refusal must go
// ahead even if the focus can't move.
void foca(QWidget *w)
{
    if (F_Faturamento_Detalhe_Romaneio && w && w->isVisible() && w->isEnabled())
        F_Faturamento_Detalhe_Romaneio->SetActiveControl(w);
}

}  // namespace

// Keeps the tick as it was when the edit began. Q_RomaneioBeforePost compares against it to tell a
// mere tick in the grid from a real change of the load list.
void TF_Faturamento::Q_RomaneioAfterEdit(TDataSet *ds)
{
    m_selecaoAoEditar = ds->FieldByName(QStringLiteral("SELECAO_EDOC"))->Value();
}

// Runs before each post of the load-list row, whether it comes from the grid or from the detail
// form. Each refusal shows its message and then calls Abort, which leaves by exception and cancels
// the post; no return follows those calls because nothing after them runs. The steps also write
// derived fields, which travel with the same post.
void TF_Faturamento::Q_RomaneioBeforePost(TDataSet *ds)
{
    auto f = [ds](const char *n) { return ds->FieldByName(QString::fromLatin1(n)); };
    // A tick of the grid is no save of the load list.
    m_selecaoMudou = f("SELECAO_EDOC")->Value().toInt() != m_selecaoAoEditar.toInt();
    // Lowering the flag here also switches off the seal and operation-type steps below, which come
    // before the early return for ticks. A tick therefore reaches that return without any check.
    // The comparison is made on integers, so a null and a 0 count as the same state, while 0 to 1
    // is a change.
    if (m_selecaoMudou)
        grava_romaneio = false;
    // The global pointer is set only while AbreDetalheRomaneio has the form open, so a null here
    // means that the post comes from elsewhere and the detail checks don't apply.
    TF_Faturamento_Detalhe_Romaneio *detalhe = F_Faturamento_Detalhe_Romaneio;
    const double empresa = f("CODIGO_EMPRESA")->AsFloat();
    const int modalidade = f("CODIGO_MODALIDADE_FRETE")->AsInteger();
    // Modalities 2 and 9 drop the checks on carrier, weighing, sector, CT-e order and active
    // parties. A null modality counts as with transport and is tested by itself, so that a missing
    // value can't relax the checks. For example 0, 1, 3 and null give true, 9 gives false.
    const bool comTransporte = f("CODIGO_MODALIDADE_FRETE")->IsNull() || (modalidade != 2 && modalidade != 9);
    const QString lacre = f("NUMERO_LACRE")->AsString();
    // The value from before the edit lets the checks react to a seal being entered or changed, and
    // not to one that was already stored.
    const QString lacreAntes = f("NUMERO_LACRE")->OldValue().toString();

    // 1. A seal asks for the freight to be closed first.
    if (grava_romaneio && frete && lacre != lacreAntes && !lacre.trimmed().isEmpty() && f("USUARIO_LIBERACAO_FATURAMENTO")->AsString().isEmpty()) {
        MessageBox(QStringLiteral("Atenção! É Necessário fazer o Encerramento do Frete, caso informado o número do lacre!"), Caption(),
                   MB_OK | MB_ICONWARNING);
        Abort();
    }
    // 2. Transport operation type.
    if (detalhe && grava_romaneio) {
        // With the integration off for the company, a leftover operation type is removed silently
        // instead of being refused. With it on, the type is mandatory, and zero or a negative
        // number is not accepted as one.
        if (parametroEmpresa(empresa, QStringLiteral("ATIVAR_INTEGRACAO_MULTI_CTE")).toInt() != 1) {
            if (!f("ID_TIPO_OPERACAO_TRANSP")->IsNull())
                f("ID_TIPO_OPERACAO_TRANSP")->Clear();
        } else if (f("ID_TIPO_OPERACAO_TRANSP")->AsFloat() <= 0) {
            MessageBox(QStringLiteral("Operação não permitida! É obrigatório informar o Tipo Operação. Por favor verifique."), Caption(),
                       MB_OK | MB_ICONINFORMATION);
            Abort();
        }
    }
    // 3.
    if (m_selecaoMudou)
        return;
    // 4.
    if (detalhe) {
        // These checks apply to a real save from the detail form. The sector and CT-e steps after
        // this block run for any post made while the form is open, except a tick.
        if (grava_romaneio) {
            // Only the first entry of a seal looks for open orders: a load list that already had
            // one can have it corrected without this query. One order with EXPEDIDO = 0 is enough
            // to refuse.
            if (lacreAntes.isEmpty() && !lacre.isEmpty()) {
                auto q = NovaConsulta(QStringLiteral("SELECT COUNT(*) FROM NOVRA_VEN.PEDIDO WHERE SEQUENCIAL_ROMANEIO = :r AND EXPEDIDO = 0"));
                q->ParamByName(QStringLiteral("r"))->SetAsFloat(f("SEQUENCIAL_ROMANEIO")->AsFloat());
                q->Open();
                if (q->Fields(0)->AsInteger() > 0) {
                    MessageBox(
                        QStringLiteral(
                            "Não é permitido gravar o número do lacre no romaneio, pois existem pedidos que não foram encerrados na Expedição. Por favor, verifique!"),
                        QStringLiteral(".:: Advertência ::."), MB_OK | MB_ICONWARNING);
                    foca(detalhe->DBEdit6);
                    Abort();
                }
            }
            if (comTransporte && f("SEQUENCIAL_TRANSPORTADORA")->AsString().trimmed().isEmpty()) {
                MessageBox(QStringLiteral("É necessário selecionar a Transportadora !"), Caption(), MB_OK | MB_ICONERROR);
                Abort();
            }
            // A hook count of zero skips the whole check, so load lists without hooks never run
            // this query.
            if (f("QUANTIDADE_GANCHO")->AsFloat() != 0) {
                // Bone-in meat shipped: its count, or the number of its boxes when it
                // was weighed box by box.
                const QString osso =
                    QStringLiteral("  JOIN NOVRA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = IP.SEQUENCIAL_PEDIDO\n"
                                   "  JOIN NOVRA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO\n"
                                   " WHERE P.SEQUENCIAL_ROMANEIO = :r AND PR.TIPO_CLASSIFICACAO = 'CCO' AND P.EXPEDIDO = 1 AND IP.EXPEDIDO = 1");
                // The first branch adds up the shipped quantity of items that have no lots, the
                // second counts the lots of the others. The filter drops zeros and the null that
                // SUM gives over no rows, so an empty result means no bone-in meat was shipped.
                // The single arg call fills both %1 places, and the one parameter r serves both
                // branches.
                auto q = NovaConsulta(
                    QStringLiteral(
                        "SELECT QUANTIDADE FROM (\n"
                        "SELECT 1 ORDEM, SUM(IP.QUANTIDADE_EXPEDIDO) QUANTIDADE FROM NOVRA_VEN.ITEM_PEDIDO IP\n%1\n"
                        "   AND NOT EXISTS (SELECT 1 FROM NOVRA_VEN.ITEM_PEDIDO_LOTE L WHERE L.SEQUENCIAL_ITEM_PEDIDO = IP.SEQUENCIAL_ITEM_PEDIDO)\n"
                        "UNION ALL\n"
                        "SELECT 2 ORDEM, COUNT(*) QUANTIDADE FROM NOVRA_VEN.ITEM_PEDIDO_LOTE L\n"
                        "  JOIN NOVRA_VEN.ITEM_PEDIDO IP ON IP.SEQUENCIAL_ITEM_PEDIDO = L.SEQUENCIAL_ITEM_PEDIDO\n%1\n"
                        ") X WHERE X.QUANTIDADE > 0 ORDER BY X.ORDEM")
                        .arg(osso));
                q->ParamByName(QStringLiteral("r"))->SetAsFloat(f("SEQUENCIAL_ROMANEIO")->AsFloat());
                q->Open();
                if (q->IsEmpty()) {
                    MessageBox(
                        QStringLiteral(
                            "Operação não permitida! Foi informado a quantidade de ganchos, mas o romaneio não possui carregamento de carne com osso!"),
                        Caption(), MB_OK | MB_ICONERROR);
                    Abort();
                }
                // Only the first row is read, so the two branches are not added together: with 40
                // pieces without lots and 12 boxes, the limit is 40. With boxes alone it is 12,
                // and 13 hooks are refused. Both sides are compared by magnitude, so a negative
                // hook count can't slip under the limit.
                const double quantidade = std::fabs(q->Fields(0)->AsFloat());
                if (std::fabs(f("QUANTIDADE_GANCHO")->AsFloat()) > quantidade) {
                    MessageBox(QStringLiteral("Operação não permitida! Quantidade de ganchos maior que o carregamento de carne c/ osso (")
                                   + QString::number(quantidade) + QStringLiteral(")!"),
                               Caption(), MB_OK | MB_ICONERROR);
                    Abort();
                }
            }
            // The weighing is demanded only from companies whose parameter is 1, and only when the
            // modality involves transport.
            if (comTransporte && parametroEmpresa(empresa, QStringLiteral("SOLICITA_PLACA_EXPEDICAO")).toInt() == 1 && f("ID_PESAGEM")->IsNull()) {
                MessageBox(QStringLiteral("É necessário informar uma pesagem para este romaneio."), QStringLiteral("Faturamento"),
                           MB_OK | MB_ICONERROR);
                Abort();
            }
        }
        // 4.5 Delivery sector.
        if (comTransporte && !f("CODIGO_SETOR_ENTREGA")->IsNull()) {
            // The sector's id is derived from its code at each post, so the two can't drift apart
            // when the code is changed. It is written only when it differs. Without transport or
            // without a code the id is cleared, though the code itself stays as it is.
            const QVariant id = BuscaValor(QStringLiteral("novra_ven.setor_entrega"), QStringLiteral("id_setor_entrega"),
                                           QStringLiteral("codigo_setor_entrega"), QString(), f("CODIGO_SETOR_ENTREGA")->Value());
            if (f("ID_SETOR_ENTREGA")->Value() != id)
                f("ID_SETOR_ENTREGA")->SetValue(id);
        } else if (!f("ID_SETOR_ENTREGA")->IsNull()) {
            f("ID_SETOR_ENTREGA")->Clear();
        }
        // 4.6 and 4.7 CT-e order.
        const QVariant transportadora = f("SEQUENCIAL_TRANSPORTADORA")->Value();
        // The CT-e order is demanded only while the form is on screen, since the user must be able
        // to fill it in. All the other conditions must hold too: a carrier is chosen, it counts as
        // third-party, and transp_conhecimento_tr is 1.
        if (detalhe->isVisible() && comTransporte && !transportadora.isNull() && TransportadoraTerceira(transportadora.toDouble())
            && transp_conhecimento_tr == 1 && f("ID_CTE_PEDIDO")->IsNull()) {
            MessageBox(QStringLiteral("Atenção! A Transportadora informada está parametrizada para gerar Conhecimento de Transporte.\n"
                                      "É necessário informar o Pedido CT-e. "),
                       Caption(), MB_OK | MB_ICONINFORMATION);
            foca(detalhe->edtPedidoCTe);
            Abort();
        }
        // An order that was filled in is checked against the carrier now on the row, even where it
        // wasn't mandatory. An empty message means it is accepted; otherwise the function also
        // sets the icon that goes with the text.
        if (comTransporte && !f("ID_CTE_PEDIDO")->IsNull()) {
            int icone = 0;
            const QString m = ValidaPedidoCTe(f("ID_CTE_PEDIDO")->Value(), transportadora, icone);
            if (!m.isEmpty()) {
                MessageBox(m, Caption(), MB_OK | icone);
                foca(detalhe->edtPedidoCTe);
                Abort();
            }
        }
    }
    // 5. Warehouse return note.
    if (f("LOCAL_EXPEDICAO")->AsString() == QLatin1String("A") && !f("SEQUENCIAL_NOTA_ENTRADA")->IsNull()) {
        // One count answers two questions: the note's supplier must be the same entity as the
        // warehouse's, and no other load list may hold the note. The load list being posted is
        // left out of the second test, otherwise saving it again would be refused because of its
        // own link.
        auto q = NovaConsulta(
            QStringLiteral("SELECT COUNT(*) FROM NOVRA_MAT.NOTA_ENTRADA NE\n"
                           "  JOIN NOVRA_VEN.ARMAZEM_EXPORTACAO AE ON AE.ID_ARMAZEM_EXPORTACAO = :armazem\n"
                           "  JOIN NOVRA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = NE.CODIGO_FORNECEDOR AND F.ID_ENTIDADE = AE.ID_ENTIDADE\n"
                           " WHERE NE.SEQUENCIAL_NOTA_ENTRADA = :nota\n"
                           "   AND NOT EXISTS (SELECT 1 FROM NOVRA_VEN.ROMANEIO R WHERE R.SEQUENCIAL_NOTA_ENTRADA = NE.SEQUENCIAL_NOTA_ENTRADA\n"
                           "                      AND R.SEQUENCIAL_ROMANEIO <> :romaneio)"));
        q->ParamByName(QStringLiteral("armazem"))->SetValue(f("ID_ARMAZEM_EXPORTACAO")->Value());
        q->ParamByName(QStringLiteral("nota"))->SetValue(f("SEQUENCIAL_NOTA_ENTRADA")->Value());
        q->ParamByName(QStringLiteral("romaneio"))->SetValue(f("SEQUENCIAL_ROMANEIO")->Value());
        q->Open();
        const bool pertence = q->Fields(0)->AsInteger() > 0;
        if (!pertence) {
            MessageBox(QStringLiteral("Nota Fiscal de Retorno não pertence ao Administrador do Armazém ou está vinculada a outro Romaneio! "),
                       Caption(), MB_OK | MB_ICONERROR);
            Abort();
        }
    }
    // 6. Freight-change justification.
    if (GravandoFreteRomaneio && f("JUSTIFICATIVA_ALTERACAO_FRETE")->AsString().trimmed().size() < 15) {
        MessageBox(QStringLiteral("É Necessário informar uma Justificativa maior que 15 caracteres"), Caption(), MB_OK | MB_ICONWARNING);
        Abort();
    }
    // 7. Active parties.
    if (comTransporte) {
        // One entry per party: the row's code and name fields, the table and key that lead to its
        // entity, and the message to show. A further party needs only another entry here.
        struct Parte {
            const char *codigo, *nome, *tabela, *chave, *mensagem;
        };
        const Parte partes[] = {
            {"SEQUENCIAL_TRANSPORTADORA", "RAZAO_SOCIAL", "NOVRA_VEN.TRANSPORTADORA", "SEQUENCIAL_TRANSPORTADORA",
             "Atenção! Essa Transportadora encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! "},
            {"CODIGO_MOTORISTA", "MOTORISTA_NOME", "NOVRA_RH.FUNCIONARIO", "CODIGO_FUNCIONARIO",
             "Atenção! Esse Mototrista encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! "},
            {"CODIGO_ENTREGADOR", "ENTREGADOR_NOME", "NOVRA_RH.FUNCIONARIO", "CODIGO_FUNCIONARIO",
             "Atenção! Esse Entregador 1 encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! "},
            {"CODIGO_ENTREGADOR2", "ENTREGADOR_NOME2", "NOVRA_RH.FUNCIONARIO", "CODIGO_FUNCIONARIO",
             "Atenção! Esse Entregador 2 encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! "},
        };
        for (const Parte &p : partes) {
            TField *codigo = f(p.codigo);
            // A party counts as filled in only with a positive code and a name on the row.
            // Anything else is skipped, so an optional second deliverer doesn't block the post.
            if (codigo->IsNull() || codigo->AsFloat() <= 0 || f(p.nome)->AsString().isEmpty())
                continue;
            // The active state belongs to the entity, not to the carrier or employee record, so
            // the code is first turned into an entity id through the party's own table. The first
            // inactive party stops the post; later ones are not looked at.
            const QVariant entidade =
                BuscaValor(QString::fromLatin1(p.tabela), QStringLiteral("ID_ENTIDADE"), QString::fromLatin1(p.chave), QString(), codigo->Value());
            if (EntidadeAtiva(entidade.toDouble()) == 0) {
                MessageBox(QString::fromUtf8(p.mensagem), Caption(), MB_OK | MB_ICONERROR);
                Abort();
            }
        }
    }
    // 8. Vehicle.
    if (!f("CODIGO_VEICULO")->IsNull()) {
        // The vehicle is checked whatever the freight modality. A code without a record is refused
        // before the state is read, because there would be no record to read it from; any state
        // other than A counts as inactive.
        const auto equipamento = BuscaRegistro(QStringLiteral("NOVRA_FRO.EQUIPAMENTO"), QStringLiteral("ATIVO_INATIVO"),
                                               QStringLiteral("CODIGO_EQUIPAMENTO"), QString(), f("CODIGO_VEICULO")->Value());
        if (!equipamento) {
            MessageBox(QStringLiteral("Atenção! Veículo não localizado. Verifique!"), Caption(), MB_OK | MB_ICONWARNING);
            Abort();
        }
        if (equipamento->Items(0)->AsString() != QLatin1String("A")) {
            MessageBox(QStringLiteral("Atenção! Veículo encontra-se Inativo no sistema. Verifique!"), Caption(), MB_OK | MB_ICONWARNING);
            Abort();
        }
    }
}

// After a post that wasn't a tick the flag is raised again, so the next post from the detail form
// gets the full checks. After a tick it stays lowered.
void TF_Faturamento::Q_RomaneioAfterPost(TDataSet *)
{
    if (!m_selecaoMudou)
        grava_romaneio = true;
}

// Opens the detail form on the current load list and cleans up after it. The global pointer must
// be set before AlteraRegistro and be null again afterwards, because Q_RomaneioBeforePost takes it
// as the sign that the form is open. The form is deleted as soon as AlteraRegistro returns.
void TF_Faturamento::AbreDetalheRomaneio(bool modoFrete)
{
    // Read before the form opens, so the same load list can be found again even if the query's
    // current row has moved by then.
    const QVariant romaneio = Q_Romaneio->FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->Value();
    const bool automatico = parametroInteiro(QStringLiteral("PESQUISA_AUTOMATICA_ROMANEIO")) == 1;
    // The timer rests while the form works on the row. It is started again only where the
    // automatic search parameter is 1, on the normal path and on the error path alike.
    Timer1->SetEnabled(false);
    F_Faturamento_Detalhe_Romaneio = CreateForm<TF_Faturamento_Detalhe_Romaneio>(nullptr);
    try {
        TQuery *q = Q_Romaneio;
        F_Faturamento_Detalhe_Romaneio->AlteraRegistro(q);
    } catch (...) {
        // A failure must not leave a dangling global pointer, which later posts would use, nor a
        // stopped timer. The exception then goes on to the caller, where b_freteClick still has
        // its own flag to reset.
        delete F_Faturamento_Detalhe_Romaneio;
        F_Faturamento_Detalhe_Romaneio = nullptr;
        if (automatico)
            Timer1->SetEnabled(true);
        throw;
    }
    delete F_Faturamento_Detalhe_Romaneio;
    F_Faturamento_Detalhe_Romaneio = nullptr;
    // In freight mode the list is not reopened here; b_freteClick goes on with the load list
    // number it had kept.
    if (!modoFrete)
        ReabreRomaneio(romaneio.toDouble());
    if (automatico)
        Timer1->SetEnabled(true);
}

void TF_Faturamento::b_fechamentoClick(QObject *)
{
    const int n = QtdRomaneiosSelecionados();
    if (n == 0) {
        MessageBox(QStringLiteral("Não foi selecionado um romaneio para realizar o Fechamento."), Caption(), MB_OK | MB_ICONWARNING);
        return;
    }
    if (n > 1) {
        MessageBox(QStringLiteral("É permitido selecionar apenas 1 romaneio para realizar o Fechamento ."), Caption(), MB_OK | MB_ICONWARNING);
        return;
    }
    // The ticked load list need not be the current one. The view row is mapped to its record
    // before the query is moved, since a row's place in the grid may differ from its place in the
    // query; FechamentoRomaneioAtual then works on the current row.
    const TcxGridDBTableView *v = cxGrid1DBTableView1;
    for (int r = 0; r < v->ViewRowCount(); ++r)
        if (v->ViewCellValue(r, cxRomaneio).toString() == v->Columns[size_t(cxRomaneio)].ValueChecked) {
            Q_Romaneio->setCurrentRow(v->ViewRowRecord(r));
            break;
        }
    FechamentoRomaneioAtual();
}

// Closes the load list on the query's current row, so the caller must have positioned it. It
// checks first whether closing is possible, then sets the freight flags and only then opens the
// form, because the post rules read those flags while it is open.
void TF_Faturamento::FechamentoRomaneioAtual()
{
    if (!Q_Romaneio->Active() || Q_Romaneio->IsEmpty())
        return;
    const double romaneio = Q_Romaneio->FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->AsFloat();
    if (RomaneioOrdemTransferenciaAbate(romaneio))
        return;
    // This applies only to billing form R with shipping place L. A single item with boarding mode
    // L that is still open in shipping blocks the closing.
    if (forma_faturamento == QLatin1String("R") && Q_Romaneio->FieldByName(QStringLiteral("LOCAL_EXPEDICAO"))->AsString() == QLatin1String("L")) {
        auto q = NovaConsulta(
            QStringLiteral("SELECT COUNT(*) FROM NOVRA_VEN.ITEM_PEDIDO IP JOIN NOVRA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = IP.SEQUENCIAL_PEDIDO\n"
                           " WHERE P.SEQUENCIAL_ROMANEIO = :r AND IP.EXPEDIDO = 0 AND IP.MODO_EMBARQUE = 'L'"));
        q->ParamByName(QStringLiteral("r"))->SetAsFloat(romaneio);
        q->Open();
        if (q->Fields(0)->AsInteger() > 0) {
            MessageBox(QStringLiteral("Existem itens com leitor que ainda não foram encerrados na expedição. Por favor, verifique! "), Caption(),
                       MB_OK | MB_ICONERROR);
            return;
        }
    }
    const int modalidade = Q_Romaneio->FieldByName(QStringLiteral("CODIGO_MODALIDADE_FRETE"))->AsInteger();
    // The flag is worked out afresh for each load list, so a value left from an earlier one can't
    // carry over. With the company parameter at 1, modality 0 gives true, 3 depends on
    // cobrarFreteCliente, and 1 stays false.
    frete = false;
    if (Q_Parametros->Active() && !Q_Parametros->IsEmpty()
        && Q_Parametros->FieldByName(QStringLiteral("FECHAMENTO_FRETE_FATURAMENTO"))->AsInteger() == 1) {
        if (modalidade == 0)
            frete = true;
        else if (modalidade == 3)
            frete = cobrarFreteCliente(romaneio);
    }
    // With freight closing on, the form starts with the save flag lowered, so the checks that
    // depend on it are skipped until something raises it, such as a post that isn't a tick.
    if (frete)
        grava_romaneio = false;
    AbreDetalheRomaneio(false);
    HabilitaBotoesRomaneio();
}

// Opens the same form in freight mode, then decides whether billing is available. The freight flag
// is raised here whatever the modality or company parameter, unlike in FechamentoRomaneioAtual,
// and is lowered when the form fails or the work is done.
void TF_Faturamento::b_freteClick(QObject *)
{
    if (!Q_Romaneio->Active() || Q_Romaneio->IsEmpty())
        return;
    const double romaneio = Q_Romaneio->FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->AsFloat();
    frete = true;
    grava_romaneio = false;
    try {
        AbreDetalheRomaneio(true);
    } catch (...) {
        frete = false;
        throw;
    }
    // Billing needs something shipped in the load list or in one grouped under it.
    auto q = NovaConsulta(
        QStringLiteral("SELECT COUNT(*) FROM NOVRA_VEN.ITEM_PEDIDO IP JOIN NOVRA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = IP.SEQUENCIAL_PEDIDO\n"
                       "  JOIN NOVRA_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO\n"
                       " WHERE (R.SEQUENCIAL_ROMANEIO = :r OR R.SEQUENCIAL_ROMANEIO_MESTRE = :r)\n"
                       "   AND (NVL(IP.QUANTIDADE_PESO, 0) > 0 OR NVL(IP.QUANTIDADE_EXPEDIDO, 0) > 0 OR NVL(IP.QUANTIDADE_FATURAR, 0) > 0)"));
    q->ParamByName(QStringLiteral("r"))->SetAsFloat(romaneio);
    q->Open();
    const bool temQuantidade = q->Fields(0)->AsInteger() > 0;
    // The button and the menu entry lead to the same action, so they must get the same state. One
    // item with a positive weight, shipped or billable quantity is enough to enable both.
    b_faturar->setEnabled(temQuantidade);
    Faturar1->setEnabled(temQuantidade);
    frete = false;
}
