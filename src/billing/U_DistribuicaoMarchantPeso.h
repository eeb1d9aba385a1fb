#pragma once
// "Distribuição" by weight: the split of the meat trader's order where each item also carries the
// weight that goes to the client, proposed from one of three average weights, and each
// distribution may name a collection species.
#include "billing/U_DistribuicaoMarchant.h"

#include <optional>

class TF_DistribuicaoMarchantDetalhePeso : public TF_DistribuicaoMarchantDetalhe {
    Q_OBJECT
public:
    explicit TF_DistribuicaoMarchantDetalhePeso(TF_DistribuicaoMarchant *tela);
    void DBEdit_QuantidadeExit() override;
};

class TF_DistribuicaoMarchantPeso : public TF_DistribuicaoMarchant {
    Q_OBJECT
public:
    explicit TF_DistribuicaoMarchantPeso(QWidget *owner = nullptr);
    ~TF_DistribuicaoMarchantPeso() override;

    TRadioGroup *cxRadioGroup1;
    TEdit *Edit_Especie;
    TLabel *Label_especie;

    void FormShow() override;
    bool Grava() override;
    void Edit_ClienteExit() override;
    void Edit_CondicaoExit() override;
    void b_executaClick() override;
    void Edit_EspecieExit();
    void PesquisaEspecie();

    QString sqlProdutos() const override;
    // The weight the chosen average gives `quantidade` pieces of the product, or nothing when
    // the order holds no earlier weight of it.
    std::optional<double> PesoProposto(double sequencialProduto, double quantidade);

private:
    void mostraDistribuicao(bool visivel);
    double especie() const;
};

extern TF_DistribuicaoMarchantPeso *F_DistribuicaoMarchantPeso;
extern TF_DistribuicaoMarchantDetalhePeso *F_DistribuicaoMarchantDetalhePeso;
