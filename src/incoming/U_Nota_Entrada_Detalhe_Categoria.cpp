// The entry category of the note: its search and the exit of its field, which lays the detail out
// for the category (issuer kind, flags, defaults, own numbering, groups and tabs). Defaults that
// overwrite typed data are written on a new note or on a real change of category only, so
// opening an existing note leaves its species and series as they were stored.
#include "framework/U_PesquisaGlobal.h"
#include "incoming/U_Nota_Entrada_Detalhe_Novo.h"
#include "incoming/U_Nota_Entrada_Novo.h"
#include "module/U_NOVRA.h"
#include "module/U_NOVRA_Controles.h"

namespace {

bool editando(TDataSet *ds) { return ds && (ds->State() == TDataSetState::dsEdit || ds->State() == TDataSetState::dsInsert); }

void habilita(QWidget *w, bool on)
{
    w->setEnabled(on);
    SetColor(w, on ? clr::clWindow : clr::clMenu);
}

// The condition of a category the user may use: active, and of the user when it is restricted.
const char *const kCategoriaPermitida =
    "   AND t.ATIVA = 1\n"
    "   AND ((T.UTILIZA_PERMISSAO_USUARIO = 0)\n"
    "    OR (T.UTILIZA_PERMISSAO_USUARIO = 1 AND EXISTS(SELECT 1\n"
    "          FROM NOVRA_MAT.CATEGORIA_ENTRADA_USUARIO Z WHERE Z.SEQUENCIAL_CATEGORIA_ENTRADA = T.SEQUENCIAL_CATEGORIA_ENTRADA\n"
    "           AND Z.USUARIO = USER)))\n";

}  // namespace

void TF_Nota_Entrada_Detalhe_Novo::montaCategoria()
{
    DBEdit28->OnExit = [this](QObject *s) { DBEdit28Exit(s); };
    b_categoria->OnClick = [this](QObject *s) { b_categoriaClick(s); };
}

void TF_Nota_Entrada_Detalhe_Novo::b_categoriaClick(QObject *)
{
    TDataSet *n = MainTable;
    if (editando(n)) {
        n->FieldByName(QStringLiteral("CODIGO_FUNCIONARIO"))->Clear();
        if (TField *nome = n->FindField(QStringLiteral("NOME")))
            nome->Clear();
    }
    if (!DBEdit28->isEnabled())
        return;
    if (isVisible())
        DBEdit28->setFocus();
    const QVariant v = PesquisaGlobal(QStringLiteral("SELECT /*PRG #1754*/ t.descricao \"Descrição\", t.Sequencial_Categoria_Entrada \"Código\"\n"
                                                     "  FROM NOVRA_MAT.CATEGORIA_NOTA_ENTRADA t WHERE 1 = 1\n")
                                          + QString::fromLatin1(kCategoriaPermitida),
                                      2, false);
    if (v.isNull() || !editando(n))
        return;
    n->FieldByName(QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA"))->SetValue(v);
    DBEdit28Exit(b_categoria);
}

void TF_Nota_Entrada_Detalhe_Novo::DBEdit28Exit(QObject *sender)
{
    TDataSet *n = MainTable;
    if (!n || !n->Active())
        return;
    auto campo = [n](const char *c) { return n->FieldByName(QString::fromLatin1(c)); };
    TF_Nota_Entrada_Novo *ws = F_Nota_Entrada_Novo;
    auto reabreParametros = [&] {
        Q_Parametros->Close();
        Q_Parametros->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetValue(campo("CODIGO_EMPRESA")->Value());
        Q_Parametros->Open();
    };
    auto parametro = [&](const char *c) {
        TField *f = Q_Parametros->IsEmpty() ? nullptr : Q_Parametros->FindField(QString::fromLatin1(c));
        return f ? f->Value() : QVariant();
    };
    reabreParametros();
    const QVariant codigo = campo("SEQUENCIAL_CATEGORIA_ENTRADA")->Value();
    auto produtorRural = [&] {
        campo("ESPECIE")->SetValue(parametro("ESPECIE_NFE_ENT_PRODUTOR_RURAL"));
        campo("SERIE")->SetValue(parametro("SERIE_NFE_ENT_PRODUTOR_RURAL"));
    };
    // The model's default series (in its format) and, when asked, its species.
    auto padraoDoModelo = [&](bool especie, bool especieSoInformada) {
        Q_EspecieSerie->Close();
        Q_EspecieSerie->ParamByName(QStringLiteral("CODIGO"))->SetValue(campo("CODIGO_MODELO_DOCUMENTO")->Value());
        Q_EspecieSerie->Open();
        if (Q_EspecieSerie->IsEmpty())
            return;
        TField *padrao = Q_EspecieSerie->FieldByName(QStringLiteral("SERIE_PADRAO"));
        TField *especiePadrao = Q_EspecieSerie->FieldByName(QStringLiteral("ESPECIE_PADRAO"));
        if (!padrao->IsNull())
            campo("SERIE")->SetValue(padrao->Value());
        if (especie && !(especieSoInformada && especiePadrao->IsNull()))
            campo("ESPECIE")->SetValue(especiePadrao->Value());
        if (!Q_EspecieSerie->FieldByName(QStringLiteral("FORMATO_SERIE"))->IsNull() && !padrao->IsNull())
            campo("SERIE")->SetValue(Q_EspecieSerie->FieldByName(QStringLiteral("SERIE_FORMATADA"))->Value());
    };

    auto flags = NovaConsulta(QStringLiteral("SELECT /*PRG #1754*/ N.IMPRIME_NOTA_DEVOLUCAO, N.NOTA_TRANSFERENCIA_ICMS, NFE_ESTORNO\n"
                                             "  FROM NOVRA_MAT.CATEGORIA_NOTA_ENTRADA N WHERE N.SEQUENCIAL_CATEGORIA_ENTRADA = :CODIGO_CATEGORIA"));
    flags->ParamByName(QStringLiteral("CODIGO_CATEGORIA"))->SetValue(codigo);
    flags->Open();
    if (!flags->IsEmpty()) {
        v_atualiza_boletim = flags->Fields(0)->AsInteger() == 0;
        NFE_transferenciaICMS = flags->Fields(1)->AsFloat();
        NFeEstorno = flags->Fields(2)->AsFloat();
    }
    if (!editando(n))
        return;
    tsDocumentosRelacionados->SetTabVisible(false);

    const bool inserindo = n->State() == TDataSetState::dsInsert;
    const QVariant antes = campo("SEQUENCIAL_CATEGORIA_ENTRADA")->OldValue();
    // A real change of category: on an existing note, another category than the stored one.
    const bool trocou = inserindo || (antes.isNull() ? !codigo.isNull() : codigo.isNull() || antes.toDouble() != codigo.toDouble());
    if (trocou) {
        auto nome = NovaConsulta(QStringLiteral("SELECT /*PRG #1754*/ t.descricao, t.nota_complemento FROM NOVRA_MAT.CATEGORIA_NOTA_ENTRADA t\n"
                                                " WHERE t.SEQUENCIAL_CATEGORIA_ENTRADA = :CODIGO_CATEGORIA\n")
                                 + QString::fromLatin1(kCategoriaPermitida));
        nome->ParamByName(QStringLiteral("CODIGO_CATEGORIA"))->SetValue(codigo);
        nome->Open();
        if (nome->IsEmpty()) {
            campo("NOME_CATEGORIA")->SetAsString(QString());
            campo("CATEGORIA_NOTA_COMPLEMENTO")->Clear();
        } else {
            campo("NOME_CATEGORIA")->SetValue(nome->Fields(0)->Value());
            campo("CATEGORIA_NOTA_COMPLEMENTO")->SetValue(nome->Fields(1)->Value());
        }
    }

    auto cat = NovaConsulta(QStringLiteral("SELECT /*PRG #1754*/ C.*, MDE.CODIGO CODIGO_MODELO_DOCUMENTO_EFD, MDE.DESCRICAO DESC_MODELO_DOCUMENTO_EFD,\n"
                                           "       CASE WHEN MDE.FORMATO_SERIE IS NOT NULL THEN LTRIM(TO_CHAR(TO_NUMBER(MDE.SERIE_PADRAO), MDE.FORMATO_SERIE))\n"
                                           "            ELSE MDE.SERIE_PADRAO END SERIE_PADRAO_CATEGORIA\n"
                                           "  FROM NOVRA_MAT.CATEGORIA_NOTA_ENTRADA C\n"
                                           "  LEFT JOIN NOVRA_FIS.MODELO_DOCUMENTO_EFD MDE ON MDE.ID_MODELO_DOCUMENTO_EFD = C.ID_MODELO_DOCUMENTO_EFD\n"
                                           " WHERE C.SEQUENCIAL_CATEGORIA_ENTRADA = :CODIGO_CATEGORIA"));
    cat->ParamByName(QStringLiteral("CODIGO_CATEGORIA"))->SetValue(codigo);
    cat->Open();
    auto c = [&cat](const char *coluna) {
        TField *f = cat->IsEmpty() ? nullptr : cat->FindField(QString::fromLatin1(coluna));
        return f ? f->AsInteger() : 0;
    };
    auto cv = [&cat](const char *coluna) {
        TField *f = cat->IsEmpty() ? nullptr : cat->FindField(QString::fromLatin1(coluna));
        return f ? f->Value() : QVariant();
    };
    vInformarQtdeAuxMovEstoque = ws && ws->vCalculoFaturamento == QLatin1String("METODO_M") ? c("INFORMAR_QTDE_AUX_MOV_ESTOQUE") : 0;

    if (!cat->IsEmpty()) {
        vNFE_Produtor_Rural = c("NFE_PRODUTOR_RURAL");
        utiliza_registroc100 = c("EFD_REGISTROC100");
        vObrigatorioTituloPagar = c("OBRIGATORIO_TITULO_PAGAR");
        vRealizaApontamentoRetornoNotaRemessa = c("REALIZAR_APONTAMENTO_RET_REM");
        utilizaQuantidadeCaixa = c("UTILIZA_QUANTIDADE_CAIXA");
        valida_comissao = c("VALIDA_COMISSAO") == 1;
        valida_comissao_compra = c("VALIDA_COMISSAO_COMPRA") == 1;
        valida_fechamento_frete_compra = c("VALIDA_FECHAMENTO_FRETE_COMPRA") == 1;
        SetsolicitarBoletimOcorrencia(c("SOLICITAR_BOLETIM_OCORRENCIA"));

        if (inserindo) {
            campo("EH_FRETE")->SetValue(c("FRETE"));
            for (const char *col : {"CREDITO_CIAP", "EXIGE_OS_MNT_APLICACAO_DIRETA"})
                if (TField *f = n->FindField(QString::fromLatin1(col)))
                    f->SetValue(c(col));
        }
        campo("IMPRIME_NOTA")->SetValue(c("IMPRIME_NOTA_DEVOLUCAO"));
        if (inserindo) {
            campo("CODIGO_MODELO_DOCUMENTO")->SetValue(cv("CODIGO_MODELO_DOCUMENTO_EFD"));
            campo("DESCRICAO_MODELO_DOCUMENTO")->SetValue(cv("DESC_MODELO_DOCUMENTO_EFD"));
            campo("ID_MODELO_DOCUMENTO_EFD")->SetValue(cv("ID_MODELO_DOCUMENTO_EFD"));
            campo("SERIE")->SetValue(cv("SERIE_PADRAO_CATEGORIA"));
            v_codigo_modelo_documento_old = campo("CODIGO_MODELO_DOCUMENTO")->AsString();
        }
        ExibeChaveAcesso();
        v_credito_icms_ativo_permanente = c("CREDITO_ICMS_ATIVO_PERMANENTE");
        if (vNFE_Produtor_Rural == 1 && trocou) {
            reabreParametros();
            produtorRural();
        }
        // A purchase of fixed assets with ICMS credit has no value of its own.
        const bool ativo = c("CREDITO_ICMS_ATIVO_PERMANENTE") == 1;
        const std::pair<TDBEdit *, const char *> totais[] = {{DBEdtTotalProdutos, "TOTAL_PRODUTOS"},
                                                             {DBEdtDescontos, "DESCONTOS"},
                                                             {DBEdtDespesas, "DESPESAS_ACESSORIAS"},
                                                             {DBEdtValorServico, "VALOR_SERVICO"},
                                                             {DBEdtValorTotal, "VALOR_TOTAL"}};
        for (const auto &t : totais) {
            if (ativo)
                campo(t.second)->SetValue(0);
            habilita(t.first, !ativo);
        }

        GrRecepcao->setVisible(c("SOLICITA_NUMERO_RECEPCAO") == 1);
        Estoque = c("ESTOQUE");
        TabSheetFrete->SetTabVisible(false);
        DBEdtUFDestino->setVisible(c("FRETE") == 1);
        if (c("FRETE") != 1)
            campo("UF_DESTINO")->Clear();

        if (c("LIVRO_FISCAL") == 0 && c("CONTA_DEBITO") == 0) {
            TabSheetImpostos->SetTabVisible(false);
        } else {
            TabSheetImpostos->SetTabVisible(true);
            GrIcmsIpi->setVisible(c("LIVRO_FISCAL") == 1 || c("INCLUIR_ESC_PIS_COFINS") == 1);
            GrOutrosImpostos->setVisible(c("CONTA_DEBITO") == 1);
        }
        TabSheetEquipamento->SetTabVisible(c("INFORMAR_EQUIPAMENTO_ITEM") == 1);
        TabInvoice->SetTabVisible(c("UTILIZA_INVOICE") == 1);

        const bool regraFinanceira = [&] {
            const QVariant inicio = ValorConfiguracao(QStringLiteral("INICIO_NOVA_DEV_FINANCEIRA"));
            TField *entrada = campo("DATA_ENTRADA");
            return !inicio.isNull() && !entrada->IsNull() && entrada->AsDateTime().date() >= inicio.toDateTime().date();
        }();
        if (c("SOLICITAR_BOLETIM_OCORRENCIA") == 1) {
            GrBoletim->setVisible(true);
            GrOrdemCompra->setVisible(false);
            GrOrdemAbastecimento->setVisible(false);
            solicita_boletim_ocorrencia = 1;
            exige_ordem_abastecimento = 0;
            GrRegraFinanceira->setVisible(regraFinanceira);
        } else if (c("EXIGE_ORDEM_ABASTECIMENTO") == 1) {
            for (QWidget *g : std::initializer_list<QWidget *>{GrBoletim, GrRegraFinanceira, GrOrdemCompra})
                g->setVisible(false);
            GrOrdemAbastecimento->setVisible(true);
            solicita_boletim_ocorrencia = 0;
            exige_ordem_abastecimento = 1;
        } else if (c("CONTRATO_DESPESA") == 1) {
            GrContrato->setVisible(true);
            for (QWidget *g : std::initializer_list<QWidget *>{GrOrdemCompra, GrBoletim, GrRegraFinanceira, GrOrdemAbastecimento, GrCartaFrete, GrOrdemCompraAnimais})
                g->setVisible(false);
            solicita_boletim_ocorrencia = 0;
            exige_ordem_abastecimento = 0;
            contrato_despesa = 1;
        } else {
            GrContrato->setVisible(false);
            GrOrdemCompra->setVisible(true);
            for (QWidget *g : std::initializer_list<QWidget *>{GrBoletim, GrRegraFinanceira, GrOrdemAbastecimento})
                g->setVisible(false);
            solicita_boletim_ocorrencia = 0;
            exige_ordem_abastecimento = 0;
            contrato_despesa = 0;
        }
        if (c("EXIGE_ORDEM_COMPRA_ANIMAIS") == 1) {
            for (QWidget *g : std::initializer_list<QWidget *>{GrBoletim, GrRegraFinanceira, GrOrdemCompra})
                g->setVisible(false);
            solicita_boletim_ocorrencia = 0;
            GrOrdemCompraAnimais->setVisible(true);
        } else {
            GrOrdemCompraAnimais->setVisible(false);
        }
        tbsContabil->SetTabVisible(ValorConfiguracao(QStringLiteral("UTILIZA_OBJETO_CUSTO_ENTRADA")).toInt() == 1);

        const QString modelo = campo("CODIGO_MODELO_DOCUMENTO")->AsString().trimmed();
        const bool modeloTransporte = modelo == QLatin1String("57") || modelo == QLatin1String("63") || modelo == QLatin1String("67");
        if (c("REGISTRO_88_GRF") != 1 && c("IMPORTACAO") != 1 && c("NFE_ESTORNO") != 1 && !modeloTransporte) {
            tbsTransporte->SetTabVisible(false);
            campo("PLACA_VEICULO")->EditMask = QString();
        } else {
            tbsTransporte->SetTabVisible(true);
            campo("PLACA_VEICULO")->EditMask = QStringLiteral("LLL 0A00");
        }

        // The issuer and the numbering of returns.
        const bool devolucao = c("DEVOLUCAO") == 1;
        HabilitaFornecedorOuCliente(devolucao ? 1 : 0);
        if (devolucao) {
            campo("CODIGO_FORNECEDOR")->Clear();
            if (inserindo && c("IMPRIME_NOTA_DEVOLUCAO") == 1) {
                reabreParametros();
                if (parametro("CONTROLA_NUMERACAO_NOTA").toInt() != 1) {
                    if (situacao() != QLatin1String("F"))
                        padraoDoModelo(true, false);
                    if (vNFE_Produtor_Rural == 1)
                        produtorRural();
                } else {
                    campo("SERIE")->SetValue(parametro("SERIE_MATERIA_PRIMA"));
                    campo("ESPECIE")->SetValue(parametro("ESPECIE_MATERIA_PRIMA"));
                    if (campo("NOTA_ENTRADA")->IsNull()) {
                        auto q = NovaConsulta(QStringLiteral("SELECT /*PRG #1754*/ NVL(MAX(NOTA_SAIDA),0) + 1 FROM (\n"
                                                             "  SELECT MAX(S.NOTA_SAIDA) NOTA_SAIDA FROM NOVRA_MAT.NOTA_SAIDA S\n"
                                                             "   WHERE S.CODIGO_EMPRESA = :EMPRESA AND S.ESPECIE = :ESPECIE AND S.SERIE = :SERIE\n"
                                                             "  UNION ALL\n"
                                                             "  SELECT MAX(E.NOTA_ENTRADA) FROM NOVRA_MAT.NOTA_ENTRADA E\n"
                                                             "   WHERE E.CODIGO_EMPRESA = :EMPRESA AND E.ESPECIE = :ESPECIE AND E.SERIE = :SERIE AND ORIGEM = 'D') X"));
                        q->ParamByName(QStringLiteral("EMPRESA"))->SetValue(campo("CODIGO_EMPRESA")->Value());
                        q->ParamByName(QStringLiteral("ESPECIE"))->SetValue(campo("ESPECIE")->Value());
                        q->ParamByName(QStringLiteral("SERIE"))->SetValue(campo("SERIE")->Value());
                        q->Open();
                        campo("NOTA_ENTRADA")->SetValue(q->Fields(0)->Value());
                    }
                }
            }
        } else {
            campo("CODIGO_CLIENTE")->Clear();
        }

        // The origin note of complements.
        const bool complemento = c("NOTA_COMPLEMENTO") == 1;
        for (QWidget *w : std::initializer_list<QWidget *>{dbNFOrigem, dbSerieOrigem, b_nf_origem})
            w->setVisible(complemento);
        if (!complemento) {
            campo("NOTA_COMPLEMENTO")->Clear();
            campo("SERIE_COMPLEMENTO")->Clear();
        }

        // Own numbering of a company issuing NF-e, or typed numbering.
        QWidget *numeracao[] = {DBEdit2, DBEdit3, DBEdit4, DBEdit25, DBEdit30};
        if (ws && ws->utiliza_nfe == 1 && c("IMPRIME_NOTA_DEVOLUCAO") == 1) {
            reabreParametros();
            if (inserindo) {
                QString tipo = devolucao ? QStringLiteral("DS") : QStringLiteral("NE");
                campo("SERIE")->SetValue(parametro(devolucao ? "SERIE_DEVOLUCAO_SAIDA" : "SERIE_MATERIA_PRIMA"));
                campo("ESPECIE")->SetValue(parametro(devolucao ? "ESPECIE_DEVOLUCAO_SAIDA" : "ESPECIE_MATERIA_PRIMA"));
                if (vNFE_Produtor_Rural == 1)
                    tipo = QStringLiteral("NEP");
                Q_NumeroNFe->Close();
                Q_NumeroNFe->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetValue(campo("CODIGO_EMPRESA")->Value());
                Q_NumeroNFe->ParamByName(QStringLiteral("TIPO_NOTA"))->SetValue(tipo);
                Q_NumeroNFe->Open();
                campo("NOTA_ENTRADA")->SetValue(Q_NumeroNFe->FieldByName(QStringLiteral("NUMERO"))->Value());
                campo("ORIGEM")->SetValue(QStringLiteral("D"));
            }
            for (QWidget *w : numeracao)
                habilita(w, false);
        } else {
            if (inserindo)
                campo("ORIGEM")->SetValue(QStringLiteral("M"));
            for (QWidget *w : numeracao)
                habilita(w, true);
            if (situacao() != QLatin1String("F") && trocou) {
                padraoDoModelo(inserindo, true);
                if (vNFE_Produtor_Rural == 1) {
                    reabreParametros();
                    produtorRural();
                }
            }
        }
        tsDocumentosRelacionados->SetTabVisible(c("RELACIONAR_DOCUMENTOS") == 1);
        v_nf_importacao_cat108 = c("IMPORTACAO") == 1 && c("PORTARIA_CAT108_2013") == 1;
    }

    if (!cv("OBRIGATORIO_ORDEM_COMPRA").isNull())
        obriga_ordem_compra = c("OBRIGATORIO_ORDEM_COMPRA");
    auto workflow = NovaConsulta(QStringLiteral("SELECT /*PRG #1754*/ MAX(NVL(ATIVO,0)) FROM NOVRA_GER.GRUPO_WORKFLOW WHERE ID_TABELA_BASE = 1"));
    workflow->Open();
    utiliza_workflow = workflow->Fields(0)->AsInteger();
    pnSolicitante->setVisible(utiliza_workflow == 1 && obriga_ordem_compra == 0 && contrato_despesa == 0);
    Panel1->setMinimumHeight(GrContrato->isVisibleTo(this) ? 320 : 220);
    if (inserindo && campo("CODIGO_MODELO_DOCUMENTO")->AsString().trimmed() == QLatin1String("55"))
        campo("ESPECIE")->SetAsString(QStringLiteral("NFe"));
    if (sender == DBEdit28 && isVisible())
        for (QWidget *w : std::initializer_list<QWidget *>{DBEdtCNPJPessoa, DBEdit4, DBEdit25, DBEdit30, dbNFOrigem, dbSerieOrigem})
            if (w->isVisible() && w->isEnabled()) {
                w->setFocus();
                break;
            }
    ConfiguraNotaEnergia();
    exibePageControlInferior();
    v_sequencial_categoria_entrada_old = codigo.toDouble();
}
